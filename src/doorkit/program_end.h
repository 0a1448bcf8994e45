#pragma once
// The two ways a run ends that are not a plain return: an orderly end from anywhere
// (exit code 0 unless said otherwise) and a failed operation on a file.
#include <string>
#include <system_error>

namespace doorkit {

struct ProgramEnd {
  int exitCode = 0;
};

class FatalFileError : public std::runtime_error {
 public:
  FatalFileError(std::string file, std::string operation, int error);
  const std::string& file() const { return file_; }
  const std::string& operation() const { return operation_; }
  int error() const { return error_; }

 private:
  std::string file_;
  std::string operation_;
  int error_;
};

// The report printed when a FatalFileError ends the program.
std::string RuntimeErrorReport(const FatalFileError& e);

}  // namespace doorkit
