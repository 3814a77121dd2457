#include "services/interfaces/banner_dummy.hpp"

#include "services/interfaces/dummy_warning.hpp"

namespace OrvaneAds::Scripts::Dummy {

void BannerDummy::RequestBanner() {
    WriteDummyWarning();
    _onBannerLoad.Raise();
}

void BannerDummy::ShowBanner() {
    WriteDummyWarning();
}
void BannerDummy::HideBanner() {
    WriteDummyWarning();
}
void BannerDummy::AddBannerShowListener(const Interfaces::BannerShowAction&) {
    WriteDummyWarning();
}
void BannerDummy::RemoveBannerShowListener(const Interfaces::BannerShowAction&) {
    WriteDummyWarning();
}
void BannerDummy::SetEnabled(bool) {
    WriteDummyWarning();
}
void BannerDummy::AddListenerOnPaidEvent(const Interfaces::PaidEventAction&) {
    WriteDummyWarning();
}
void BannerDummy::RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction&) {
    WriteDummyWarning();
}

}  // namespace OrvaneAds::Scripts::Dummy
