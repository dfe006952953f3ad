#include "gui/watch_dialog.h"

#include "app/watch_dialog_texts.h"
#include "gui/gui_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dalmiro {
namespace {

namespace texts = watch_dialog_texts;

QString Q(std::string_view utf8) {
    return FromUtf8(utf8);
}

template <typename Widget> Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    widget->setAccessibleName(name);
    return widget;
}

} // namespace

WatchDialog::WatchDialog(QWidget* owner, const WatchSettings& initial) : QDialog(owner) {
    setWindowTitle(Q(texts::kCaption));
    setObjectName(Q(texts::kCaption));

    interval_ = Named(new QSpinBox, QStringLiteral("间隔"));
    interval_->setRange(kLeastWatchMinutes, kMostWatchMinutes);
    interval_->setValue(initial.intervalMinutes);
    interval_->setSuffix(Q(texts::kMinutes));
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(new QLabel(Q(texts::kInterval)));
    intervalRow->addWidget(interval_);
    intervalRow->addStretch();

    // Falls by K places: 0 shows "不提醒" and turns it off.
    fallBy_ = Named(new QSpinBox, QStringLiteral("下降名次"));
    fallBy_->setRange(0, texts::kMostPlace);
    fallBy_->setSpecialValueText(Q(texts::kOff));
    fallBy_->setSuffix(Q(texts::kPlaces));
    fallBy_->setValue(initial.rule.fallBy);
    leavesAds_ = Named(new QCheckBox(Q(texts::kLeavesAds)), QStringLiteral("跌出广告位"));
    leavesAds_->setChecked(initial.rule.leavesAds);
    // Worse than place P: empty turns it off.
    worseThan_ = Named(new QLineEdit, QStringLiteral("差于名次"));
    worseThan_->setValidator(new QIntValidator(1, texts::kMostPlace, worseThan_));
    worseThan_->setPlaceholderText(Q(texts::kWorseThanEmpty));
    if (initial.rule.worseThan)
        worseThan_->setText(QString::number(*initial.rule.worseThan));

    auto* ruleBox = new QGroupBox(Q(texts::kRuleTitle));
    auto* rule = new QGridLayout(ruleBox);
    rule->addWidget(new QLabel(Q(texts::kFallBy)), 0, 0);
    rule->addWidget(fallBy_, 0, 1);
    rule->addWidget(leavesAds_, 1, 0, 1, 2);
    rule->addWidget(new QLabel(Q(texts::kWorseThan)), 2, 0);
    auto* worseRow = new QHBoxLayout;
    worseRow->addWidget(worseThan_);
    worseRow->addWidget(new QLabel(Q(texts::kPlaces)));
    rule->addLayout(worseRow, 2, 1);
    rule->setColumnStretch(2, 1);

    auto* hint = new QLabel(Q(texts::kHint));
    hint->setWordWrap(true);

    auto* buttons = new QDialogButtonBox;
    confirm_ = Named(buttons->addButton(Q(texts::kConfirm), QDialogButtonBox::AcceptRole),
                     QStringLiteral("开始定时"));
    confirm_->setDefault(true);
    buttons->addButton(Q(texts::kCancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(intervalRow);
    layout->addWidget(ruleBox);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

WatchSettings WatchDialog::Settings() const {
    WatchSettings settings;
    settings.intervalMinutes = interval_->value();
    settings.rule.fallBy = fallBy_->value();
    settings.rule.leavesAds = leavesAds_->isChecked();
    bool number = false;
    const int place = worseThan_->text().trimmed().toInt(&number);
    if (number && place >= 1)
        settings.rule.worseThan = place;
    return settings;
}

} // namespace dalmiro
