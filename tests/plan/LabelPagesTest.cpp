// Labels on paper: one per piece and per remnant, on the named paper where its labels are, every
// QR code read back by a scanner at 200 dots an inch, and names that print whole or apart.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TwentyPartsJob.h"
#include "WindowOrder.h"
#include "optimum/FirstPlan.h"
#include "plan/LabelPages.h"
#include "report/CutList.h"

namespace tresvane {
namespace {

namespace fs = std::filesystem;

class LabelPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tresvane-labels-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs a command in the folder; its standard output is returned.
  std::string Run(const std::string& command) {
    const fs::path out = folder_ / "out.txt";
    const std::string line =
        "cd '" + folder_.string() + "' && " + command + " > out.txt 2> errors.txt";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The pages of the PDF as PNG images at the resolution, in page order.
  std::vector<fs::path> Pages(const QByteArray& pdf, int dpi) {
    {
      std::ofstream file(folder_ / "labels.pdf", std::ios::binary);
      file.write(pdf.constData(), pdf.size());
    }
    Run("pdftoppm -r " + std::to_string(dpi) + " -png labels.pdf page");
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().starts_with("page-")) pages.push_back(entry.path());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
  }

  fs::path folder_;
};

// What zbarimg says each code holds: each code's text after "QR-Code:" at the start of a line,
// up to the next code's (its XML garbles bytes beyond ASCII).
std::vector<std::string> DecodedTexts(const std::string& output) {
  std::vector<std::string> texts;
  const std::string mark = "QR-Code:";
  std::size_t at = output.starts_with(mark) ? 0 : output.find("\n" + mark);
  while (at != std::string::npos) {
    const std::size_t start = output.find(mark, at) + mark.size();
    const std::size_t next = output.find("\n" + mark, start);
    std::string text =
        output.substr(start, next == std::string::npos ? std::string::npos : next - start);
    if (next == std::string::npos && text.ends_with('\n')) text.pop_back();
    texts.push_back(std::move(text));
    at = next;
  }
  return texts;
}

std::vector<LabelText> LabelsOf(const Job& job) {
  return LabelTextsOf(job, CutListOf(job, FirstPlan(job)), "04-Jan-2027");
}

std::vector<LabelText> TwentyPartsLabels() { return LabelsOf(testing::TwentyPartsJob()); }

constexpr LabelLayout EveryLayout[] = {LabelLayout::A4_3x8, LabelLayout::Letter_3x10,
                                       LabelLayout::Roll62};

// Names that an ellipsis after the first few characters would print alike, some of them too
// long for any label, and a job's name that fills the code's room for it.
Job CloseNamesJob() {
  const std::string stem(90, 'a'), tail(100, 'z');
  Job job;
  job.name = "\u00c4rger mit der Nordfassade, Block C \u2013 Fenster W12/D3";
  job.stock = {{6000, Money(30), std::nullopt, "Alu 6 m"}};
  const char* names[] = {"W12 glazing bead h",
                         "W12 glazing bead v",
                         "Mullion for the north elevation, second floor, bay window W3",
                         "Mullion for the north elevation, second floor, bay window W4",
                         "Profil \u00c4",
                         "Profil \u00d6"};
  Length length = 400;
  for (const char* name : names) job.parts.push_back({length += Length(10), 1, name});
  job.parts.push_back({length += Length(10), 1, stem + "x" + tail});
  job.parts.push_back({length += Length(10), 1, stem + "y" + tail});
  return job;
}

// An order whose codes hold the most: the order's name and each material's filling their room.
std::vector<LabelText> LongNamedOrderLabels() {
  Order order = testing::WindowOrder();
  order.name = CloseNamesJob().name;
  order.materials[0].name = "Frame profile 70 mm, white foil both sides, with gasket";
  order.materials[1].name = "Steel reinforcement 30 \u00d7 20 \u00d7 1.5, galvanised";
  return OrderLabelTexts(order, testing::PlanOf(order), "04-Jan-2027");
}

std::string WithoutSpaces(std::string text) {
  std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  return text;
}

TEST_F(LabelPagesTest, EveryCodeReadsBackAtALabelPrintersResolution) {
  for (const auto& [job_name, labels] : {std::pair{"twenty parts", TwentyPartsLabels()},
                                         {"close names", LabelsOf(CloseNamesJob())},
                                         {"an order's materials", LongNamedOrderLabels()}}) {
    std::vector<std::string> expected;
    for (const LabelText& label : labels) expected.push_back(label.code);
    std::sort(expected.begin(), expected.end());
    for (const LabelLayout layout : EveryLayout) {
      SCOPED_TRACE(std::string(job_name) + ", " + std::string(LabelLayoutName(layout)));
      std::vector<std::string> read;
      for (const fs::path& page : Pages(LabelsPdf(labels, layout), 200)) {
        for (std::string& text : DecodedTexts(Run("zbarimg -q '" + page.string() + "'"))) {
          read.push_back(std::move(text));
        }
        fs::remove(page);
      }
      std::sort(read.begin(), read.end());
      EXPECT_EQ(read, expected);
    }
  }
}

// A name too long for one line shrinks or wraps and prints whole; one too long for any label is
// cut with its part row, so that labels of two names never print alike on any paper.
TEST_F(LabelPagesTest, NamesPrintWholeOrApart) {
  const Job job = CloseNamesJob();
  const std::vector<LabelText> labels = LabelsOf(job);
  ASSERT_EQ(labels.size(), job.parts.size());
  for (const LabelLayout layout : EveryLayout) {
    SCOPED_TRACE(std::string(LabelLayoutName(layout)));
    const LabelSheet sheet = SheetOf(layout);
    {
      const QByteArray pdf = LabelsPdf(labels, layout);
      std::ofstream file(folder_ / "labels.pdf", std::ios::binary);
      file.write(pdf.constData(), pdf.size());
    }
    std::vector<std::pair<std::size_t, std::string>> printed;  // part row, its name as printed
    constexpr double pt = 72 / 25.4;
    for (std::size_t n = 0; n < labels.size(); ++n) {
      const LabelPlace place = PlaceOfLabel(sheet, n);
      const std::string page = std::to_string(place.page + 1);
      const std::string text =
          Run("pdftotext -enc UTF-8 -f " + page + " -l " + page + " -x " +
              std::to_string(static_cast<int>(place.x * pt)) + " -y " +
              std::to_string(static_cast<int>(place.y * pt)) + " -W " +
              std::to_string(static_cast<int>(place.width * pt)) + " -H " +
              std::to_string(static_cast<int>(place.height * pt)) + " labels.pdf -");
      const std::size_t end = text.find("Length ");
      ASSERT_NE(end, std::string::npos) << text;
      ASSERT_TRUE(labels[n].row.starts_with("row ")) << labels[n].row;
      const std::size_t row = std::stoul(labels[n].row.substr(4)) - 1;
      printed.emplace_back(row, WithoutSpaces(text.substr(0, end)));
      const std::string& name = job.parts[row].name;
      SCOPED_TRACE(name);
      if (name.size() < 80) {
        EXPECT_EQ(printed.back().second, WithoutSpaces(name));
      } else {
        EXPECT_TRUE(printed.back().second.ends_with("\u2026(row" + std::to_string(row + 1) + ")"))
            << printed.back().second;
      }
    }
    for (std::size_t i = 0; i < printed.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (job.parts[printed[i].first].name == job.parts[printed[j].first].name) continue;
        EXPECT_NE(printed[i].second, printed[j].second);
      }
    }
  }
}

// Every dark pixel of every page lies inside a label's padding, on pages of the paper's size.
TEST_F(LabelPagesTest, InkStaysInsideTheLabelsOfThePaper) {
  const std::vector<LabelText> labels = TwentyPartsLabels();
  constexpr int dpi = 100;
  for (const LabelLayout layout :
       {LabelLayout::A4_3x8, LabelLayout::Letter_3x10, LabelLayout::Roll62}) {
    SCOPED_TRACE(std::string(LabelLayoutName(layout)));
    const LabelSheet sheet = SheetOf(layout);
    const std::vector<fs::path> pages = Pages(LabelsPdf(labels, layout), dpi);
    const std::size_t per_page = static_cast<std::size_t>(sheet.columns * sheet.rows);
    ASSERT_EQ(pages.size(), (labels.size() + per_page - 1) / per_page);
    const double px = dpi / 25.4;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const QImage image(QString::fromStdString(pages[p].string()));
      ASSERT_FALSE(image.isNull());
      EXPECT_NEAR(image.width(), sheet.page_width * px, 1.0);
      EXPECT_NEAR(image.height(), sheet.page_height * px, 1.0);
      std::vector<QRectF> inside;
      for (std::size_t n = p * per_page; n < std::min(labels.size(), (p + 1) * per_page); ++n) {
        const LabelPlace place = PlaceOfLabel(sheet, n);
        inside.emplace_back((place.x + sheet.padding) * px - 1, (place.y + sheet.padding) * px - 1,
                            (place.width - 2 * sheet.padding) * px + 2,
                            (place.height - 2 * sheet.padding) * px + 2);
      }
      int stray = 0, inked = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (qGray(image.pixel(x, y)) > 160) continue;
          ++inked;
          const QPointF at(x + 0.5, y + 0.5);
          if (std::none_of(inside.begin(), inside.end(),
                           [&](const QRectF& r) { return r.contains(at); })) {
            ++stray;
          }
        }
      }
      EXPECT_GT(inked, 0) << "page " << p + 1;
      EXPECT_EQ(stray, 0) << "page " << p + 1;
      fs::remove(pages[p]);
    }
  }
}

}  // namespace
}  // namespace tresvane
