#include "gui/progress_bar.h"

#include <algorithm>

namespace dalmiro {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    Show();
}

void ProgressBar::SetMaximum(int maximum) {
    maximum_ = std::max(maximum, 0);
    position_ = std::min(position_, maximum_);
    Show();
}

void ProgressBar::SetPosition(int position) {
    position_ = std::clamp(position, 0, maximum_);
    Show();
}

void ProgressBar::Show() {
    // An empty range of 0 ... 1 paints like 0 of anything; 0 ... 0 would be the busy animation.
    setRange(0, std::max(maximum_, 1));
    setValue(position_);
}

} // namespace dalmiro
