/*
 * Keeps the window's fields in maps that fill only as they are set, so a field never written reads
 * as empty text, black or unchecked.
 */
#include "headless/HeadlessPorts.h"

#include <ctime>

namespace tresvane {

std::string HeadlessWindow::Text(Control field) const {
  auto it = texts_.find(field);
  return it == texts_.end() ? std::string() : it->second;
}

void HeadlessWindow::SetText(Control field, std::string_view text) {
  texts_[field] = std::string(text);
}

Rgb HeadlessWindow::TextColour(Control field) const {
  auto it = colours_.find(field);
  return it == colours_.end() ? Black : it->second;
}

bool HeadlessWindow::IsChecked(Control box) const {
  auto it = checked_.find(box);
  return it != checked_.end() && it->second;
}

void HeadlessWindow::SetChecked(Control box, bool on) {
  checked_[box] = on;
  // The two method options form one group.
  if (on && box == Option1) checked_[Option2] = false;
  // Switching an option off leaves the other as it is, so both can be off at once.
  if (on && box == Option2) checked_[Option1] = false;
}

std::tm HeadlessPlatform::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own struct rather than the shared one that localtime returns.
  localtime_r(&now, &local);
  return local;
}

}  // namespace tresvane
