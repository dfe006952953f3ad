#pragma once
// A progress bar as the program's controls have one: a maximum and a position held inside
// 0 ... maximum. A maximum of 0 shows an empty bar; Qt shows its busy animation for an empty
// range, which would tell the merchant that something is going on when nothing is.
#include <QProgressBar>

namespace dalmiro {

class ProgressBar : public QProgressBar {
    Q_OBJECT
  public:
    explicit ProgressBar(QWidget* parent);

    int Maximum() const { return maximum_; }
    void SetMaximum(int maximum); // a negative maximum counts as 0
    int Position() const { return position_; }
    void SetPosition(int position);

  private:
    void Show();

    int maximum_ = 100;
    int position_ = 0;
};

} // namespace dalmiro
