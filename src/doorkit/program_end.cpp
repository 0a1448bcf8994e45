/*
 * Builds the message that an uncaught file failure carries and the fuller report made from it;
 * both add the system's wording only for a nonzero error number, since 0 means that the system
 * gave no reason.
 */
#include "doorkit/program_end.h"

#include <cstring>

namespace doorkit {

namespace {
std::string Describe(const std::string& file, const std::string& operation, int error) {
  std::string text = operation + " " + file;
  if (error != 0) text += ": " + std::string(std::strerror(error));
  return text;
}
}  // namespace

// The base is initialised first, so Describe reads both strings before they are moved into the
// members.
FatalFileError::FatalFileError(std::string file, std::string operation, int error)
    : std::runtime_error(Describe(file, operation, error)),
      file_(std::move(file)),
      operation_(std::move(operation)),
      error_(error) {}

std::string RuntimeErrorReport(const FatalFileError& e) {
  std::string report = "Runtime error: file " + e.file() + ", operation " + e.operation();
  report += ", system error " + std::to_string(e.error());
  if (e.error() != 0) report += " (" + std::string(std::strerror(e.error())) + ")";
  return report;
}

}  // namespace doorkit
