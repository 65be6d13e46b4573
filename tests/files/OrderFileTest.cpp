// The job file of materials: written in the version it was read in and read back equal, each
// material's settings its own only where it sets them, and a message naming the material's place
// for everything it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "files/JobFile.h"
#include "model/OrderChecks.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

// A frame profile with its own saw cut and a steel reinforcement that takes the job's settings.
Order WindowOrder() {
  Order order;
  order.name = "Order 114";
  order.saw_cut = 3.2;
  // Start and end are given the same value here, so a swap of the two would not show in the
  // expected text below. The round trip further down uses a trim with two different ends for that.
  order.trim = {10, 10};
  order.min_offcut = 500;
  order.time_limit = 10;
  order.version = MaterialsJobVersion;
  // The braces hold, in order, the name, the material's own settings, the stock rows and the part
  // rows. The empty second pair means that no setting is its own yet. A stock row is length,
  // price, pieces on hand and name; std::nullopt on hand is written as null, which is different
  // from 0.
  Material frame{"Frame 70 white",
                 {},
                 {{6500, Money(41.2), std::nullopt, "6.5 m"}},
                 {{1240, 8, "Head W1"}, {1460, 16, "Jamb W1"}}};
  // Only this one setting is filled, so the frame's object in the file gets a "saw_cut" of 4.2 and
  // no method, trim or min_offcut. The job's 3.2 stays at the top level.
  frame.own.saw_cut = Length(4.2);
  order.materials.push_back(frame);
  order.materials.push_back(
      {"Steel reinforcement 30x20", {}, {{6000, Money(12.5), 4, ""}}, {{1180, 8, "Head W1"}}});
  return order;
}

// The comparison is byte for byte, so it fixes the order of the keys, the two-blank indent, the
// shortest form of numbers (10, not 10.0) and the line end after the last brace. A new key or a
// changed order must be entered here too.
TEST(OrderFileTest, WritesMaterialsWithOnlyTheSettingsTheySet) {
  TempWorkDir dir;
  ASSERT_TRUE(WriteOrderFile("order.json", WindowOrder()));
  EXPECT_EQ(ReadFile("order.json"), R"({
  "format": "tresvane-job",
  "version": 2,
  "name": "Order 114",
  "method": "A",
  "saw_cut": 3.2,
  "trim": {
    "start": 10,
    "end": 10
  },
  "min_offcut": 500,
  "time_limit": 10,
  "materials": [
    {
      "name": "Frame 70 white",
      "saw_cut": 4.2,
      "stock": [
        {
          "length": 6500,
          "price": 41.2,
          "on_hand": null,
          "name": "6.5 m"
        }
      ],
      "parts": [
        {
          "length": 1240,
          "quantity": 8,
          "name": "Head W1"
        },
        {
          "length": 1460,
          "quantity": 16,
          "name": "Jamb W1"
        }
      ]
    },
    {
      "name": "Steel reinforcement 30x20",
      "stock": [
        {
          "length": 6000,
          "price": 12.5,
          "on_hand": 4,
          "name": ""
        }
      ],
      "parts": [
        {
          "length": 1180,
          "quantity": 8,
          "name": "Head W1"
        }
      ]
    }
  ]
}
)");
}

struct OrderRoundTrip {
  const char* name;
  Order order;
  // Kept apart from order.version because the writer may choose another one: the order whose
  // material was named since is expected as version 2, though the same order without the name is
  // written as version 1.
  int version;  // the version of the file written
};

// Read back equal, in the version written, and the file read writes the same bytes again.
TEST(OrderFileTest, AWrittenOrderReadsBackEqualInItsVersion) {
  Order every_setting = WindowOrder();
  // Without a time limit, the reset optional must come back empty and not as some number.
  every_setting.time_limit.reset();
  // A zero that is set must stay distinct from a setting that is absent: if Length(0) were left
  // out of the file, the steel would read back as taking the job's saw cut of 3.2. The trim uses
  // 0.01 and 99999.99, which must survive the way through text without rounding.
  every_setting.materials[1].own = {Method::B, Length(0), Trim{0.01, 99999.99}, Length(0)};
  Order one_material = WindowOrder();
  one_material.materials.pop_back();
  Order plain_of_materials = OrderOfJob(JobOfMaterial(WindowOrder(), 1));
  // The content would fit a version-1 file, as the plain job in the list below shows. The version
  // set here must win, so that saving does not turn a file of materials back into the older form.
  plain_of_materials.version = MaterialsJobVersion;
  Order grown = OrderOfJob(JobOfMaterial(WindowOrder(), 1));
  // No version is set on this order. The name alone has to raise the file to version 2, since a
  // version-1 file has no materials and so no place for a material's name.
  grown.materials[0].name = "Steel";
  Order unnamed = WindowOrder();
  // An empty name is written and read as such. It is the missing key 'name' that the reader
  // refuses, not the empty text.
  unnamed.materials[1].name = "";
  const std::vector<OrderRoundTrip> cases = {
      {"two materials", WindowOrder(), 2},
      {"every setting of a material its own, no time limit", every_setting, 2},
      {"one named material", one_material, 2},
      {"a plain job read from a file of materials", plain_of_materials, 2},
      {"a plain job", OrderOfJob(JobOfMaterial(WindowOrder(), 0)), 1},
      {"a plain job whose material was named since", grown, 2},
      {"a material without a name beside one with", unnamed, 2},
  };
  TempWorkDir dir;
  for (const OrderRoundTrip& row : cases) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(WriteOrderFile("job.json", row.order));
    const OrderOutcome read = ReadOrderFile("job.json");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read.order.version, row.version);
    // The order in memory may carry another version than its file, so only that field is replaced
    // before the whole orders are compared.
    Order expected = row.order;
    expected.version = row.version;
    EXPECT_EQ(read.order, expected);
    // The list has one entry for each material even when nothing was unreadable, so it can be
    // indexed alongside order.materials. Two materials give two empty entries, not an empty list.
    EXPECT_EQ(read.unread, std::vector<UnreadAmounts>(row.order.materials.size()));
    // job.json still holds what WriteOrderFile wrote for this row, so this compares the second
    // writing with the first.
    EXPECT_EQ(JobDocumentText(OrderDocument(read.order)), ReadFile("job.json"));
  }
}

// A version-1 file is the job it always was: the order of one material reads as JobOfJson reads
// it and writes the same bytes as JobDocument.
TEST(OrderFileTest, AVersionOneFileIsThePlainJobOfItsJob) {
  Job job = JobOfMaterial(WindowOrder(), 0);
  // A limit with a fraction replaces the order's 10, so a reader that kept whole seconds only
  // would fail the comparison of jobs below.
  job.time_limit = 2.5;
  const std::string text = JobDocumentText(JobDocument(job));
  // The second argument is only the name that messages begin with; the text is parsed from memory
  // and no file a.json is needed.
  const OrderOutcome read = OrderOfJson(text, "a.json");
  ASSERT_TRUE(read) << read.message;
  EXPECT_TRUE(IsPlainJob(read.order));
  EXPECT_EQ(read.order.version, PlainJobVersion);
  // JobOfMaterial has to undo what reading a plain job into an order of one material did, with no
  // setting lost on the way.
  EXPECT_EQ(JobOfMaterial(read.order, 0), job);
  EXPECT_EQ(JobDocumentText(OrderDocument(read.order)), text);
}

struct BadOrder {
  const char* name;
  std::string text;
  // The whole message is compared, from the file name through the place to the reason, so a change
  // of wording in the reader has to be made here as well.
  std::string message;
};

// A version-2 file with `members` after format and version and `materials` as its materials.
std::string Materials(const std::string& materials, const std::string& members = "") {
  // The members are pasted in directly before "materials", so a caller must end them with a comma,
  // as in "stock": [], and must leave the default empty text when there are none.
  return R"({"format": "tresvane-job", "version": 2, )" + members + R"("materials": [)" +
         materials + "]}";
}

// A valid material that leaves out the optional keys. Put first, it moves the faulty material to
// index 1, which shows that the message counts places; put in twice, it makes the pair of equal
// names.
constexpr const char* Frame =
    R"({"name": "Frame", "stock": [{"length": 6000}], "parts": [{"length": 1, "quantity": 1}]})";

TEST(OrderFileTest, RefusesWhatIsNoOrderNamingTheMaterialsPlace) {
  const std::string frame = Frame;
  // A std::string is needed for the joins below, because two plain literals cannot be added with
  // +.
  const std::vector<BadOrder> cases = {
      {"a typo in a material's part row",
       Materials(frame + R"(, {"name": "Sash", "stock": [], "parts": [{"length": 1,
           "quantity": 1}, {"length": 2, "quantity": 2}, {"length": 3, "quantiy": 3}]})"),
       "a.json: materials[1].parts[2]: unknown key 'quantiy'"},
      {"an unknown key of a material",
       Materials(R"({"name": "Frame", "sawcut": 3, "stock": [], "parts": []})"),
       "a.json: materials[0]: unknown key 'sawcut'"},
      {"an unknown key of a material's trim",
       Materials(R"({"name": "Frame", "trim": {"start": 1, "stop": 2}, "stock": [],
           "parts": []})"),
       "a.json: materials[0].trim: unknown key 'stop'"},
      {"a material's saw cut as text",
       Materials(frame + R"(, {"name": "Sash", "saw_cut": "3", "stock": [], "parts": []})"),
       "a.json: materials[1].saw_cut: expected a number, not string"},
      {"a material's method that is neither",
       Materials(R"({"name": "Frame", "method": "C", "stock": [], "parts": []})"),
       "a.json: materials[0].method: \"C\" is neither \"A\" nor \"B\""},
      {"a material's price as text",
       Materials(R"({"name": "Frame", "stock": [{"length": 1, "price": "9"}], "parts": []})"),
       "a.json: materials[0].stock[0].price: expected a number, not string"},
      {"two materials of one name",
       Materials(frame + R"(, {"name": "Sash", "stock": [], "parts": []}, )" + frame),
       "a.json: materials[2]: another material is named 'Frame'"},
      {"a material without a name", Materials(R"({"stock": [], "parts": []})"),
       "a.json: materials[0]: missing key 'name'"},
      {"a material without parts", Materials(R"({"name": "Frame", "stock": []})"),
       "a.json: materials[0]: missing key 'parts'"},
      {"a material's name that is a number", Materials(R"({"name": 70, "stock": [], "parts": []})"),
       "a.json: materials[0].name: expected a text, not number"},
      {"a material that is no object", Materials("[]"),
       "a.json: materials[0]: expected an object, not array"},
      {"no material", Materials(""),
       "a.json: materials: a job of version 2 needs at least one material"},
      {"materials that are no list", R"({"format": "tresvane-job", "version": 2, "materials": {}})",
       "a.json: materials: expected a list, not object"},
      {"no materials", R"({"format": "tresvane-job", "version": 2})",
       "a.json: missing key 'materials'"},
      {"stock beside the materials", Materials(frame, R"("stock": [], )"),
       "a.json: unknown key 'stock': a job of version 2 keeps its stock and parts in its "
       "materials"},
      {"parts beside the materials", Materials(frame, R"("parts": [], )"),
       "a.json: unknown key 'parts': a job of version 2 keeps its stock and parts in its "
       "materials"},
      {"materials in a version-1 file",
       R"({"format": "tresvane-job", "version": 1, "stock": [], "parts": [], "materials": []})",
       "a.json: unknown key 'materials': a job of materials is version 2"},
      {"an unknown key of the job", Materials(frame, R"("sawcut": 3, )"),
       "a.json: unknown key 'sawcut'"},
      {"a newer version", R"({"format": "tresvane-job", "version": 3, "materials": []})",
       "a.json: version 3 is newer than this program reads (2)"},
  };
  for (const BadOrder& row : cases) {
    SCOPED_TRACE(row.name);
    const OrderOutcome read = OrderOfJson(row.text, "a.json");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, row.message);
    // A refusal must not hand out the materials read before the fault. In the first case
    // materials[0] is valid and the order still comes back empty.
    EXPECT_TRUE(read.order.materials.empty());
  }
}

// A number no amount is kept beside the material it applies to: a material's own by its own
// rows, a setting of the job by every material that takes it, so that each material's check
// names it.
TEST(OrderFileTest, KeepsEachMaterialsNumbersThatAreNoAmountBesideIt) {
  // The job's saw cut 0.305 and the lengths 2400.001 and 1089.005 have a third decimal, as has the
  // price 0.005, while 1e20 is far too large. Reading still succeeds, since these are numbers in
  // the right places.
  const OrderOutcome read =
      OrderOfJson(Materials(R"({"name": "Frame", "saw_cut": 4.2, "stock": [{"length": 6000},
                    {"length": 2400.001}], "parts": [{"length": 1089.005, "quantity": 2}]},
                   {"name": "Sash", "stock": [{"length": 6000, "price": 0.005}],
                    "parts": [{"length": 100, "quantity": 1}]})",
                            R"("saw_cut": 0.305, "min_offcut": 1e20, )"),
                  "a.json");
  ASSERT_TRUE(read) << read.message;
  // Each entry is the place, the row counted from 0 and the number as read; settings use row 0.
  // Frame has a saw cut of its own, 4.2, so the job's 0.305 is listed for Sash alone, while the
  // smallest offcut of 1e20 is listed for both. Within a material the settings come before the
  // stock and the stock before the parts.
  const std::vector<UnreadAmounts> expected = {{{AmountPlace::MinOffcut, 0, 1e20},
                                                {AmountPlace::StockLength, 1, 2400.001},
                                                {AmountPlace::PartLength, 0, 1089.005}},
                                               {{AmountPlace::SawCut, 0, 0.305},
                                                {AmountPlace::MinOffcut, 0, 1e20},
                                                {AmountPlace::StockPrice, 0, 0.005}}};
  EXPECT_EQ(read.unread, expected);
  // The order itself holds 0 where the number could not be kept, so the order alone cannot tell
  // 2400.001 from a typed 0. That is why OrderProblems is given the unread list as well.
  EXPECT_EQ(read.order.materials[0].stock[1].length, Length(0));
  const std::vector<std::string> problems = OrderProblems(read.order, read.unread);
  ASSERT_FALSE(problems.empty());
  // The problems follow the order of the materials, so looking at the first and the last is enough
  // to see that both are named.
  EXPECT_TRUE(problems.front().starts_with("Frame: ")) << problems.front();
  EXPECT_TRUE(problems.back().starts_with("Sash: ")) << problems.back();
}

// A setting of the job that no material takes is still told, by the first material, so that it
// is mended before the file is written back without it.
TEST(OrderFileTest, ASettingNoMaterialTakesIsToldByTheFirst) {
  const OrderOutcome read =
      OrderOfJson(Materials(R"({"name": "Frame", "saw_cut": 4, "stock": [], "parts": []},
                   {"name": "Sash", "saw_cut": 3, "stock": [], "parts": []})",
                            R"("saw_cut": 0.305, )"),
                  "a.json");
  ASSERT_TRUE(read) << read.message;
  // Both materials set their own saw cut, so 0.305 applies to neither and is put in the first
  // entry. The second entry stays, empty, to keep one for each material.
  const std::vector<UnreadAmounts> expected = {{{AmountPlace::SawCut, 0, 0.305}}, {}};
  EXPECT_EQ(read.unread, expected);
}

struct Unwritable {
  const char* name;
  Order order;
  // Unlike the reader's messages, this has no file name in front, and it counts rows and materials
  // from 1.
  std::string reason;
};

TEST(OrderFileTest, AnOrderThatCannotBeWrittenNamesTheMaterialAndLeavesTheFileAlone) {
  Order bad_row = WindowOrder();
  // The byte FF occurs in no UTF-8 text. The row's material has a name, so the reason begins with
  // that name; when the material's own name is the broken one, its number is used instead.
  bad_row.materials[1].parts[0].name = "Head \xFF";
  Order bad_material = WindowOrder();
  bad_material.materials[1].name = "Steel \xFF";
  Order twice = WindowOrder();
  // The copy lands at index 2 and is reported as material 3: the later of two equal names is the
  // one refused.
  twice.materials.push_back(twice.materials[0]);
  Order none = WindowOrder();
  none.materials.clear();
  Order bad_name = WindowOrder();
  bad_name.name = "Order \xFF";
  Order plain = OrderOfJob(JobOfMaterial(WindowOrder(), 0));
  // C3 opens a two-byte character whose second byte is missing here, so a check of single bytes
  // would not notice it. The plain job's material has no name, and the reason starts at the row.
  plain.materials[0].stock[0].name = "\xC3";
  const std::vector<Unwritable> cases = {
      {"a row's name", bad_row,
       "Steel reinforcement 30x20: part row 1: the name is not UTF-8 text"},
      {"a material's name", bad_material, "material 2: the name is not UTF-8 text"},
      {"two materials of one name", twice,
       "material 3: another material is named 'Frame 70 white'"},
      {"no material", none, "the job has no material"},
      {"the job's name", bad_name, "job: the name is not UTF-8 text"},
      {"a plain job's row", plain, "stock row 1: the name is not UTF-8 text"},
  };
  TempWorkDir dir;
  // The earlier content shows whether a refused order touched the file: emptying or replacing it
  // before the check would lose "old".
  WriteFile("job.json", "old");
  for (const Unwritable& row : cases) {
    SCOPED_TRACE(row.name);
    // The check alone and the attempt to write must give the same reason, so that a caller can ask
    // beforehand and tell the user the same thing.
    EXPECT_EQ(WhyOrderUnwritable(row.order), row.reason);
    const FileOutcome written = WriteOrderFile("job.json", row.order);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, row.reason);
    EXPECT_EQ(ReadFile("job.json"), "old");
  }
}

TEST(OrderFileTest, SaysWhyAFileCannotBeRead) {
  TempWorkDir dir;
  // Opening a folder can succeed on some systems and fail only when reading, so it is tried apart
  // from the missing file and has a reason of its own.
  fs::create_directory("folder.json");
  EXPECT_EQ(ReadOrderFile("folder.json").message, "folder.json: cannot be read: it is a folder");
  EXPECT_EQ(ReadOrderFile("none.json").message, "none.json: cannot be read");
}

}  // namespace
}  // namespace tresvane::testing
