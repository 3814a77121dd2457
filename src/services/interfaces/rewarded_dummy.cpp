#include "services/interfaces/rewarded_dummy.hpp"

#include "services/interfaces/dummy_warning.hpp"

namespace OrvaneAds::Scripts::Dummy {

void RewardedDummy::RequestRewardedVideo() {
    WriteDummyWarning();
}

void RewardedDummy::ShowReward(const std::string&, const Interfaces::Action& reward,
                               const Interfaces::Action&) {
    if (reward) reward();
    WriteDummyWarning();
}

void RewardedDummy::AddListenerOnPaidEvent(const Interfaces::PaidEventAction&) {
    WriteDummyWarning();
}
void RewardedDummy::RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction&) {
    WriteDummyWarning();
}

}  // namespace OrvaneAds::Scripts::Dummy
