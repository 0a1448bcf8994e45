// check [--repair]: the files' sizes, then the records' ranges and cross references.
// A mend counts only once the records, read back afterwards, no longer show the fault.
#include <set>

#include "admin/check_findings.h"
#include "admin/command_helpers.h"
#include "admin/editor.h"
#include "admin/game_files.h"
#include "admin/json_writer.h"
#include "store/journal.h"

namespace admin {
namespace {

// Without --repair a finding is kFound or kCannotMend. Repair gives the other three, or
// kCannotMend where there is no mend to run.
enum class Outcome { kFound, kMended, kInOrderAgain, kNotMended, kCannotMend };

// The whole-file faults, then (with whole files) the record faults.
std::vector<Finding> FindAll(const std::string& directory, bool& wholeFiles) {
  std::vector<Finding> findings;
  wholeFiles = true;
  for (const FileState& state : InspectDataFiles(directory)) {
    if (state.fault.empty()) continue;
    // One faulty file is enough to skip the record checks for all, since records refer to each
    // other across files.
    wholeFiles = false;
    findings.push_back({state.layout->name, state.fault, "", nullptr});
  }
  if (wholeFiles) {
    // A unit a killed node left half written is finished first: it is no fault.
    const store::LockWait wait;
    store::RollForwardJournals(directory, &wait);
    // The snapshot is a temporary and is gone after this statement, while the findings' mends run
    // later; a mend must therefore hold copies of what it needs.
    const std::vector<Finding> records = FindRecordFaults(LoadSnapshot(directory));
    findings.insert(findings.end(), records.begin(), records.end());
  }
  return findings;
}

// Identifies a finding across two runs of FindAll. The problem text carries the values found, so
// the same place with another value is another finding.
std::string Key(const Finding& f) { return f.where + '\n' + f.problem; }

// Runs every mend there is, then searches all the files again and judges each finding by whether
// it turns up once more. The result has one outcome for each finding, at the same index.
std::vector<Outcome> Repair(const std::string& directory, const std::vector<Finding>& findings) {
  std::vector<Outcome> outcomes(findings.size(), Outcome::kCannotMend);
  std::vector<bool> applied(findings.size(), false);
  {
    // The inner block ends the Editor's life before the records are read back.
    Editor editor(directory);
    for (std::size_t i = 0; i < findings.size(); ++i)
      if (findings[i].apply) applied[i] = findings[i].apply(editor);
  }
  bool wholeFiles = true;
  std::set<std::string> still;
  for (const Finding& f : FindAll(directory, wholeFiles)) still.insert(Key(f));
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (!findings[i].apply) continue;
    // The second look outranks what the mend reported. A finding that is gone though its mend
    // changed nothing was put right by someone else meanwhile, such as a playing node.
    if (still.count(Key(findings[i])) != 0) outcomes[i] = Outcome::kNotMended;
    else outcomes[i] = applied[i] ? Outcome::kMended : Outcome::kInOrderAgain;
  }
  return outcomes;
}

// Decides the exit code. A fault the daily run settles does not count while it is merely found,
// but does once a mend was tried and failed.
bool Left(const Finding& f, Outcome o) {
  if (f.settles && o == Outcome::kFound) return false;
  return o == Outcome::kFound || o == Outcome::kNotMended || o == Outcome::kCannotMend;
}

}  // namespace

int CheckCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("check takes no arguments (but --repair)");
  if (auto refusal = RefuseDirectory(c.directory(), false)) return c.Refuse(*refusal);

  bool wholeFiles = true;
  const std::vector<Finding> findings = FindAll(c.directory(), wholeFiles);
  std::vector<Outcome> outcomes(findings.size(), Outcome::kFound);
  // With a damaged file --repair mends nothing: the findings are then whole-file faults, which
  // carry no mend and come out as kCannotMend below.
  if (c.line.repair && wholeFiles) {
    outcomes = Repair(c.directory(), findings);
  } else {
    for (std::size_t i = 0; i < findings.size(); ++i)
      if (!findings[i].apply) outcomes[i] = Outcome::kCannotMend;
  }
  // These need not add up to the number of findings, as one found in order again is in none of
  // them. Five findings with three mended, one in order again and one beyond mending print "5
  // finding(s), 3 mended, 1 left" and return kFailed.
  std::size_t left = 0;
  std::size_t mended = 0;
  std::size_t settling = 0;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    left += Left(findings[i], outcomes[i]) ? 1 : 0;
    mended += outcomes[i] == Outcome::kMended ? 1 : 0;
    settling += findings[i].settles && outcomes[i] == Outcome::kFound ? 1 : 0;
  }

  if (c.line.json) {
    JsonWriter json(c.out);
    json.BeginObject().Field("wholeFiles", wholeFiles).Key("findings").BeginArray();
    for (std::size_t i = 0; i < findings.size(); ++i)
      json.BeginObject()
          .Field("where", findings[i].where)
          .Field("problem", findings[i].problem)
          .Field("mendable", static_cast<bool>(findings[i].apply))
          .Field("mend", findings[i].mend)
          .Field("mended", outcomes[i] == Outcome::kMended)
          .Field("settlesAtDailyRun", findings[i].settles)
          .Field("left", Left(findings[i], outcomes[i]))
          .EndObject();
    json.EndArray().Field("left", left).EndObject();
    // The exit code follows the same rule as in the text form, so a script can use either.
    return left == 0 ? kOk : kFailed;
  }
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    c.out << f.where << ": " << f.problem;
    switch (outcomes[i]) {
      case Outcome::kFound:
        c.out << (f.settles ? " (the next daily run puts it right; --repair would " : " (--repair would ") << f.mend
              << ")";
        break;
      case Outcome::kMended: c.out << " -- mended: " << f.mend; break;
      case Outcome::kInOrderAgain: c.out << " -- already in order again, nothing changed"; break;
      case Outcome::kNotMended: c.out << " -- NOT mended: read back, the record still shows it"; break;
      case Outcome::kCannotMend:
        c.out << " (--repair cannot mend this" << (f.hint.empty() ? "" : "; " + f.hint) << ")";
        break;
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
    c.out << findings.size() << " finding(s), " << mended << " mended, " << left << " left";
    if (settling > 0) c.out << " (and " << settling << " the next daily run puts right)";
    c.out << ".\n";
  }
  return left == 0 ? kOk : kFailed;
}

}  // namespace admin
