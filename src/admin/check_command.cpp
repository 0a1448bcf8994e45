// check [--repair]: the files' sizes, then the records' ranges and cross references.
#include "admin/check_findings.h"
#include "admin/command_helpers.h"
#include "admin/editor.h"
#include "admin/game_files.h"
#include "admin/json_writer.h"
#include "store/journal.h"

namespace admin {

int CheckCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("check takes no arguments (but --repair)");
  if (auto refusal = RefuseDirectory(c.directory(), false)) return c.Refuse(*refusal);

  std::vector<Finding> findings;
  bool wholeFiles = true;
  for (const FileState& state : InspectDataFiles(c.directory())) {
    if (state.fault.empty()) continue;
    wholeFiles = false;
    findings.push_back({state.layout->name, state.fault, "", nullptr});
  }
  if (wholeFiles) {
    // A unit a killed node left half written is finished first: it is no fault.
    const store::LockWait wait;
    store::RollForwardJournals(c.directory(), &wait);
    const std::vector<Finding> records = FindRecordFaults(LoadSnapshot(c.directory()));
    findings.insert(findings.end(), records.begin(), records.end());
  }

  std::vector<bool> mended(findings.size(), false);
  if (c.line.repair && wholeFiles) {
    Editor editor(c.directory());
    for (std::size_t i = 0; i < findings.size(); ++i)
      if (findings[i].apply) mended[i] = findings[i].apply(editor);
  }
  std::size_t left = 0;
  // A finding a node put right meanwhile is no longer left either.
  for (const Finding& f : findings) left += c.line.repair && wholeFiles && f.apply ? 0 : 1;

  if (c.line.json) {
    JsonWriter json(c.out);
    json.BeginObject().Field("wholeFiles", wholeFiles).Key("findings").BeginArray();
    for (std::size_t i = 0; i < findings.size(); ++i)
      json.BeginObject()
          .Field("where", findings[i].where)
          .Field("problem", findings[i].problem)
          .Field("mendable", static_cast<bool>(findings[i].apply))
          .Field("mend", findings[i].mend)
          .Field("mended", static_cast<bool>(mended[i]))
          .EndObject();
    json.EndArray().Field("left", left).EndObject();
    return left == 0 ? kOk : kFailed;
  }
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    c.out << f.where << ": " << f.problem;
    if (mended[i]) {
      c.out << " -- mended: " << f.mend;
    } else if (c.line.repair && f.apply) {
      c.out << " -- already in order again, nothing changed";
    } else if (f.apply) {
      c.out << " (--repair would " << f.mend << ")";
    }
    c.out << '\n';
  }
  if (!wholeFiles)
    c.out << "Record checks skipped: every data file must be whole first. A missing file is "
             "made anew at the game's next start; a cut one must come from a backup, or be "
             "deleted so the game makes it anew.\n";
  if (findings.empty()) {
    c.out << "No findings: every data file has its size and every record checked is in order.\n";
  } else {
    std::size_t count = 0;
    for (bool m : mended) count += m ? 1 : 0;
    c.out << findings.size() << " finding(s), " << count << " mended, " << left << " left.\n";
  }
  return left == 0 ? kOk : kFailed;
}

}  // namespace admin
