/*
 * Lays out a directory tree with a preferences file for crashmail, runs the program on it through
 * the shell and collects the packets it leaves. The constructor does all the setup, and Run hands
 * the preferences written there to the program. The class does not remove the tree, so that is up
 * to its user.
 */
#include "testing/crashmail_tree.h"

#include <cstdlib>
#include <fstream>

namespace harness {

namespace fs = std::filesystem;

bool HaveCrashmail() { return std::system("command -v crashmail >/dev/null 2>&1") == 0; }

CrashmailTree::CrashmailTree(fs::path root, const std::string& aka, const std::string& link,
                             const std::string& tag, const std::string& folder)
    : base(std::move(root)) {
  for (const std::string sub : {"inbound", "outbound", "temp", "msg/bad"}) fs::create_directories(base / sub);
  fs::create_directories(base / "msg" / folder);
  // The temporary stream closes at the end of this statement, so the file is complete before Run
  // can use it. OUTBOUND and PACKETDIR both name the folder that Packets searches.
  std::ofstream(base / "crashmail.prefs")
      << "SYSOP \"Test Sysop\"\nLOGFILE \"" << Path("crashmail.log") << "\"\nLOGLEVEL 5\n"
      << "DUPEFILE \"" << Path("dupes") << "\" 200\nDUPEMODE BAD\nDEFAULTZONE 2\n"
      << "INBOUND \"" << Path("inbound") << "\"\nOUTBOUND \"" << Path("outbound") << "\"\n"
      << "TEMPDIR \"" << Path("temp") << "\"\nCREATEPKTDIR \"" << Path("temp") << "\"\n"
      << "PACKETDIR \"" << Path("outbound") << "\"\nIMPORTSEENBY\nMSG_HIGHWATER\n"
      << "AKA " << aka << "\nDOMAIN \"FidoNet\"\nNODE " << link << " \"\" \"\"\n"
      << "AREA \"BAD\" " << aka << " MSG \"" << Path("msg/bad") << "\"\n"
      << "AREA \"" << tag << "\" " << aka << " MSG \"" << Path("msg/" + folder) << "\"\nEXPORT " << link << "\n";
}

bool CrashmailTree::Run(const char* command) const {
  // When the 120 seconds run out, timeout exits with 124, so a hang counts as a failure like any
  // other.
  const std::string line = "cd " + base.string() + " && timeout 120 crashmail SETTINGS " +
                           Path("crashmail.prefs") + " " + command + " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

std::vector<fs::path> CrashmailTree::Packets() const {
  std::vector<fs::path> packets;
  // Searches subfolders too; the order of the packets found is unspecified.
  for (const auto& entry : fs::recursive_directory_iterator(base / "outbound"))
    if (entry.is_regular_file() && entry.path().extension() == ".pkt") packets.push_back(entry.path());
  return packets;
}

}  // namespace harness
