/*
 * Chooses the storage behind a message area by its format, once the directory exists, and supplies
 * the one-by-one header scan a format inherits unless it overrides it.
 */
#include "comms/message_base.h"

#include "comms/message_base_files.h"
#include "comms/message_base_formats.h"

namespace comms {

void MessageBase::ForEachMessageHeader(int first, int last,
                                       const std::function<void(int, const MessageRecord&)>& each) {
  // One record is reused for the whole range: a callback must copy what it keeps.
  MessageRecord header;
  for (int n = first; n <= last; ++n) {
    ReadMessageHeader(n, header);
    each(n, header);
  }
}

std::unique_ptr<MessageBase> OpenMessageBase(MessageFormat format, const std::string& directory,
                                             int node, const std::string& area) {
  EnsureDirectory(directory);
  if (format == MessageFormat::kFido) return OpenFidoMessageBase(directory, node);
  return OpenOwnMessageBase(directory, node, area);
}

}  // namespace comms
