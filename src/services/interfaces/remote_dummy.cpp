#include "services/interfaces/remote_dummy.hpp"

namespace OrvaneRemote {

RemoteTask RemoteDummy::Initialize() {
    _onFetch.Raise();
    return RemoteTask::Completed();
}

}  // namespace OrvaneRemote
