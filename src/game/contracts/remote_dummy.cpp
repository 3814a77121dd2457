/*
 * Raises OnFetch inside Initialize, so listeners must be added beforehand to hear it.
 */
#include "game/contracts/remote_dummy.hpp"

namespace OrvaneRemote {

RemoteTask RemoteDummy::Initialize() {
    _onFetch.Raise();
    return RemoteTask::Completed();
}

}  // namespace OrvaneRemote
