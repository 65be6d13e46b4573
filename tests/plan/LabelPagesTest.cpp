// Labels on paper: one per piece and per remnant, on the named paper where its labels are, every
// QR code read back by a scanner to its label's text, and text that does not fit ellipsised.

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TwentyPartsJob.h"
#include "optimum/FirstPlan.h"
#include "plan/LabelPages.h"
#include "report/CutList.h"

namespace tresvane {
namespace {

namespace fs = std::filesystem;

class LabelPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("tresvane-labels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

// What zbarimg's XML says each code holds.
std::vector<std::string> DecodedTexts(const std::string& xml) {
  std::vector<std::string> texts;
  const std::string open = "<data><![CDATA[", close = "]]></data>";
  for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
    at += open.size();
    const std::size_t end = xml.find(close, at);
    texts.push_back(xml.substr(at, end - at));
    at = end;
  }
  return texts;
}

std::vector<LabelText> TwentyPartsLabels() {
  const Job job = testing::TwentyPartsJob();
  return LabelTextsOf(job, CutListOf(job, FirstPlan(job)), "04-Jan-2027");
}

TEST_F(LabelPagesTest, EveryCodeReadsBackToItsLabel) {
  const std::vector<LabelText> labels = TwentyPartsLabels();
  ASSERT_GT(labels.size(), 24U);  // more than one A4 sheet
  std::vector<std::string> expected;
  for (const LabelText& label : labels) expected.push_back(LabelCode(label));
  std::sort(expected.begin(), expected.end());
  for (const LabelLayout layout : {LabelLayout::A4_3x8, LabelLayout::Letter_3x10}) {
    SCOPED_TRACE(std::string(LabelLayoutName(layout)));
    std::vector<std::string> read;
    for (const fs::path& page : Pages(LabelsPdf(labels, layout), 300)) {
      for (std::string& text : DecodedTexts(Run("zbarimg -q --xml '" + page.string() + "'"))) {
        read.push_back(std::move(text));
      }
      fs::remove(page);
    }
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);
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

// A name far too long for the label ends in an ellipsis at a whole glyph; the code keeps it all.
TEST_F(LabelPagesTest, TextTooLongEndsInAnEllipsis) {
  const std::string name = "Mullion for the north elevation, second floor, bay window W3";
  const LabelText label{LabelText::Kind::Piece,
                        {name, "Length 1089", "G2 \u00b7 bar 3 of 11", "5/14", "Flats"}};
  const QByteArray pdf = LabelsPdf({label}, LabelLayout::A4_3x8);
  {
    std::ofstream file(folder_ / "labels.pdf", std::ios::binary);
    file.write(pdf.constData(), pdf.size());
  }
  const std::string text = Run("pdftotext -enc UTF-8 labels.pdf -");
  EXPECT_EQ(text.find(name), std::string::npos);
  EXPECT_NE(text.find("Mullion"), std::string::npos);
  EXPECT_NE(text.find("\u2026"), std::string::npos);
  EXPECT_NE(text.find("G2 \u00b7 bar 3 of 11"), std::string::npos);
  const std::vector<std::string> read =
      DecodedTexts(Run("pdftoppm -r 300 -png labels.pdf one && zbarimg -q --xml one-1.png"));
  EXPECT_EQ(read, std::vector<std::string>{LabelCode(label)});
}

}  // namespace
}  // namespace tresvane
