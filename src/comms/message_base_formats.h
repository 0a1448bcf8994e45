#pragma once
// The two storage formats behind MessageBase.
#include <memory>
#include <string>

#include "comms/message_base.h"

namespace comms {

std::unique_ptr<MessageBase> OpenOwnMessageBase(const std::string& directory, int node,
                                                const std::string& area);
std::unique_ptr<MessageBase> OpenFidoMessageBase(const std::string& directory, int node);

}  // namespace comms
