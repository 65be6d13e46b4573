/*
 * Builds the text of the labels by walking a cut list in its own order, so the labels follow the
 * work at the saw. LabelTextsOf first counts the pieces of each part over the whole list, then
 * goes through groups, bars and pieces with a running count per part, and adds a remnant label
 * after a bar's pieces where the group keeps one. OrderLabelTexts runs this for each material
 * under the order's name and joins the results.
 */
#include "report/LabelTexts.h"

#include "model/Utf8Text.h"
#include "report/IsolatedName.h"

namespace tresvane {

namespace {

// A group's pieces describe one bar, so each counts once per bar: a part that appears twice in a
// group of 3 bars adds 6. The part index is used unchecked, so the list must come from this job.
std::vector<std::int64_t> PiecesOfEachPart(const Job& job, const CutList& list) {
  std::vector<std::int64_t> pieces(job.parts.size(), 0);
  for (const CutGroup& group : list.groups) {
    for (const CutPiece& piece : group.pieces) pieces[piece.part] += group.bars;
  }
  return pieces;
}

// The name cut to MaxCodedName bytes at the start of a UTF-8 character, with an ellipsis.
std::string CodedName(const std::string& name) {
  if (name.size() <= MaxCodedName) return name;
  static const std::string ellipsis = "\u2026";
  // The ellipsis takes three bytes in UTF-8, so at most 29 bytes of the name remain and the result
  // stays within 32. Utf8Prefix may give fewer, to avoid splitting a character.
  return std::string(Utf8Prefix(name, MaxCodedName - ellipsis.size())) + ellipsis;
}

// The job's line is written even when its name is empty, but the material's line is left out when
// there is none. The group comes in counted from 0 and is written from 1, while bar already counts
// from 1.
std::string Code(const Job& job, const std::string& material, const std::string& what,
                 Length length, std::size_t group, std::int64_t bar, std::int64_t bars) {
  const std::string names =
      CodedName(job.name) + '\n' + (material.empty() ? "" : CodedName(material) + '\n');
  return names + CodedName(what) + '\n' + ShortText(length) + "\nG" + std::to_string(group + 1) +
         " bar " + std::to_string(bar) + '/' + std::to_string(bars);
}

// The lines that say whose the label is: the material's name, then the job's, each whole on a
// line of its own so that a long one is not cut for the other.
std::vector<std::string> WhoseLines(const Job& job, const std::string& material) {
  std::vector<std::string> lines;
  if (!material.empty()) lines.push_back(IsolatedName(material));
  if (!job.name.empty()) lines.push_back(IsolatedName(job.name));
  return lines;
}

// A name as printed, or the stand-in for a row without one.
std::string Printed(const std::string& name, const std::string& stand_in) {
  return name.empty() ? stand_in : IsolatedName(name);
}

}  // namespace

std::vector<LabelText> LabelTextsOf(const Job& job, const CutList& list, const std::string& date) {
  return LabelTextsOf(job, list, date, {});
}

std::vector<LabelText> LabelTextsOf(const Job& job, const CutList& list, const std::string& date,
                                    const std::string& material) {
  const std::vector<std::string> whose = WhoseLines(job, material);
  const std::vector<std::int64_t> of = PiecesOfEachPart(job, list);
  // These counts run on through all groups, so the numbering of a part does not start again with a
  // new group or bar.
  std::vector<std::int64_t> done(job.parts.size(), 0);
  std::vector<LabelText> labels;
  for (std::size_t g = 0; g < list.groups.size(); ++g) {
    const CutGroup& group = list.groups[g];
    const StockRow& stock = job.stock.at(static_cast<std::size_t>(group.stock));
    for (std::int64_t bar = 1; bar <= group.bars; ++bar) {
      const std::string from = "G" + std::to_string(g + 1) + " \u00b7 bar " + std::to_string(bar) +
                               " of " + std::to_string(group.bars);
      for (const CutPiece& piece : group.pieces) {
        const PartRow& part = job.parts[piece.part];
        const Length length = part.length;
        LabelText label;
        // A part without a name has its length as the headline, so the separate length line is
        // added only for a named part.
        label.lines.push_back(Printed(part.name, ShortText(length)));
        if (!part.name.empty()) label.lines.push_back("Length " + ShortText(length));
        label.lines.push_back(from);
        // The count goes up before it is printed. With two pieces a bar on 3 bars, the first bar
        // gets 1/6 and 2/6, the second 3/6 and 4/6.
        label.lines.push_back(std::to_string(++done[piece.part]) + "/" +
                              std::to_string(of[piece.part]));
        label.lines.insert(label.lines.end(), whose.begin(), whose.end());
        label.code = Code(job, material, PartLabel(job, piece.part), length, g, bar, group.bars);
        if (!part.name.empty()) label.row = "row " + std::to_string(piece.part + 1);
        label.material = material;
        labels.push_back(std::move(label));
      }
      // This stands inside the bar loop, so a group of 3 bars with a remnant yields three remnant
      // labels, each behind its own bar's pieces.
      if (!group.remnant) continue;
      LabelText label;
      label.kind = LabelText::Kind::Remnant;
      label.lines = {"Remnant", "Length " + ShortText(group.offcut),
                     "Stock " + Printed(stock.name, ShortText(group.length)) +
                         (stock.name.empty() ? "" : " (" + ShortText(group.length) + ")")};
      label.lines.insert(label.lines.end(), whose.begin(), whose.end());
      if (!date.empty()) label.lines.push_back(date);
      label.code = Code(job, material, "Remnant", group.offcut, g, bar, group.bars);
      label.material = material;
      labels.push_back(std::move(label));
    }
  }
  return labels;
}

Job MaterialUnderOrder(const Order& order, std::size_t material) {
  Job job = JobOfMaterial(order, material);
  // LabelTextsOf takes the job's name from the job itself, so the order's name has to be set
  // before the texts are built.
  job.name = order.name;
  return job;
}

std::vector<LabelText> OrderLabelTexts(const Order& order, const OrderPlan& plan,
                                       const std::string& date) {
  if (IsPlainJob(order)) {
    const Job job = JobOfMaterial(order, 0);
    // The overload without a material is used here, so neither the lines nor the codes mention
    // one.
    return LabelTextsOf(job, CutListOf(job, plan.materials.at(0)), date);
  }
  std::vector<LabelText> labels;
  // Stops at the shorter of the two lists, so a material without a plan gets no labels.
  for (std::size_t m = 0; m < plan.materials.size() && m < order.materials.size(); ++m) {
    const Job job = MaterialUnderOrder(order, m);
    const std::vector<LabelText> some =
        LabelTextsOf(job, CutListOf(job, plan.materials[m]), date, order.materials[m].name);
    labels.insert(labels.end(), some.begin(), some.end());
  }
  return labels;
}

}  // namespace tresvane
