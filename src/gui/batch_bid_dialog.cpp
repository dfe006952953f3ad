/*
 * Builds the batch-bid dialog from a copy of the rows and an initial rule. Radio buttons pick the
 * way, spin boxes hold amounts in yuan or percent, and two more fields hold the lowest and highest
 * bid. Every change of way or field calls Refresh, which reads the rule back through Rule, enables
 * only the chosen way's fields, and rebuilds every preview cell and the confirm button from
 * PreviewBids. Values round-trip between the fields' two decimals and the app's integer fen and
 * hundredths.
 */
#include "gui/batch_bid_dialog.h"

#include "app/batch_bid_texts.h"
#include "gui/gui_text.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace dalmiro {
namespace {

namespace texts = batch_bid_texts;

// Shorthand for turning the UTF-8 texts of batch_bid_texts into QString.
QString Q(std::string_view utf8) {
    return FromUtf8(utf8);
}

// The ways in the order offered, with their captions and the unit of their field.
struct WaySpec {
    BidWay way;
    std::string_view caption;
    std::string_view unit;
};
// Each way's enum value is at once its button id, its grid row and its index in wayFields_, so
// this table and BidWay must agree; ByGrade has no unit and no single field.
constexpr WaySpec kWays[] = {
    {BidWay::SetTo, texts::kWaySetTo, texts::kYuanUnit},
    {BidWay::ByYuan, texts::kWayByYuan, texts::kYuanUnit},
    {BidWay::ByPercent, texts::kWayByPercent, texts::kPercentUnit},
    {BidWay::ByGrade, texts::kWayByGrade, {}},
};

// The fields' limits in yuan and percent, converted from the app's limits in fen and hundredths.
constexpr double kLowestYuan = static_cast<double>(kLowestBidFen) / 100;
constexpr double kHighestYuan = static_cast<double>(kHighestBidFen) / 100;
constexpr double kMostPercent = static_cast<double>(kMostPercentHundredths) / kPercentScale;

// A field of two decimals, named for screen readers and tests.
QDoubleSpinBox* Field(const QString& name, double low, double high, double value,
                      std::string_view unit) {
    auto* field = new QDoubleSpinBox;
    field->setObjectName(name);
    field->setAccessibleName(name);
    field->setDecimals(2);
    field->setRange(low, high);
    field->setValue(value);
    field->setSuffix(Q(unit));
    // With keyboard tracking, valueChanged fires on each keystroke, so the preview follows the
    // typing and not just the finished edit.
    field->setKeyboardTracking(true);
    return field;
}

// Converts a field to an integer count of hundredths. llround rounds instead of truncating, so
// 12.34, whose product with 100 may land a hair below 1234 in binary, still gives 1234.
long long Hundredths(const QDoubleSpinBox* field) {
    return std::llround(field->value() * 100);
}

// Fen to yuan for the fields, e.g. 1250 fen shows as 12.50.
double Yuan(long long fen) {
    return static_cast<double>(fen) / 100;
}

double Percent(long long hundredths) {
    return static_cast<double>(hundredths) / kPercentScale;
}

} // namespace

// The rows are copied, because the span's storage need not outlive the dialog, and every Refresh
// previews against rows_.
BatchBidDialog::BatchBidDialog(QWidget* owner, std::span<const BidRuleRow> rows,
                               const BidRule& initial)
    : QDialog(owner), rows_(rows.begin(), rows.end()) {
    setWindowTitle(Q(texts::kCaption));
    setObjectName(Q(texts::kCaption));

    // ---- the rule ----
    auto* ruleBox = new QGroupBox;
    auto* ruleGrid = new QGridLayout(ruleBox);
    ways_ = new QButtonGroup(this);
    const bool percentWay = initial.way == BidWay::ByPercent;
    for (const WaySpec& spec : kWays) {
        auto* button = new QRadioButton(Q(spec.caption));
        button->setObjectName(QStringLiteral("方式_") + Q(spec.caption));
        ways_->addButton(button, static_cast<int>(spec.way));
        const int row = static_cast<int>(spec.way);
        ruleGrid->addWidget(button, row, 0);
        const auto index = static_cast<std::size_t>(spec.way);
        const QString name = QStringLiteral("金额_") + Q(spec.caption);
        // A way other than the initial one starts at its neutral value: the lowest bid for SetTo,
        // and no change for ByYuan and ByPercent.
        switch (spec.way) {
        case BidWay::SetTo:
            wayFields_[index] = Field(
                name, kLowestYuan, kHighestYuan,
                initial.way == BidWay::SetTo ? Yuan(initial.amountFen) : kLowestYuan, spec.unit);
            break;
        case BidWay::ByYuan:
            wayFields_[index] =
                Field(name, -kHighestYuan, kHighestYuan,
                      initial.way == BidWay::ByYuan ? Yuan(initial.amountFen) : 0, spec.unit);
            break;
        case BidWay::ByPercent:
            wayFields_[index] =
                Field(name, -100, kMostPercent, percentWay ? Percent(initial.percentHundredths) : 0,
                      spec.unit);
            break;
        case BidWay::ByGrade:
            break;
        }
        if (spec.way != BidWay::ByGrade)
            ruleGrid->addWidget(wayFields_[index], row, 1);
    }
    auto* grades = new QHBoxLayout;
    for (std::size_t g = 0; g < kRuleGradeCount; ++g) {
        const QString word = Q(kRuleGrades[g]);
        auto* label = new QLabel(word);
        // The grade fields always start from the initial rule's grade percentages, whichever way
        // is chosen.
        gradeFields_[g] = Field(QStringLiteral("类型_") + word, -100, kMostPercent,
                                Percent(initial.gradeHundredths[g]), texts::kPercentUnit);
        label->setBuddy(gradeFields_[g]);
        grades->addWidget(label);
        grades->addWidget(gradeFields_[g]);
    }
    grades->addStretch();
    const int gradeRow = static_cast<int>(BidWay::ByGrade);
    ruleGrid->addLayout(grades, gradeRow, 1, 1, 2);
    // The sign hint sits in column 2 beside the three amount rows; that column takes the stretch.
    ruleGrid->addWidget(new QLabel(Q(texts::kSignHint)), 0, 2, 3, 1);
    ruleGrid->addWidget(new QLabel(Q(texts::kGradeHint)), gradeRow + 1, 1, 1, 2);
    ruleGrid->setColumnStretch(2, 1);
    // Checked before any signal is connected, so no Refresh runs on the half-built dialog; the
    // Refresh at the end shows this state.
    ways_->button(static_cast<int>(initial.way))->setChecked(true);

    // ---- the bounds ----
    auto* bounds = new QHBoxLayout;
    // setValue clamps to the range, so an initial bound beyond the app's limits shows at the
    // nearest limit.
    lowest_ = Field(Q(texts::kLowest), kLowestYuan, kHighestYuan, Yuan(LowestOf(initial)),
                    texts::kYuanUnit);
    highest_ = Field(Q(texts::kHighest), kLowestYuan, kHighestYuan, Yuan(HighestOf(initial)),
                     texts::kYuanUnit);
    for (QDoubleSpinBox* field : {lowest_, highest_}) {
        auto* label = new QLabel(field->objectName());
        label->setBuddy(field);
        bounds->addWidget(label);
        bounds->addWidget(field);
    }
    boundsNotice_ = new QLabel(Q(texts::kBoundsReversed));
    boundsNotice_->setObjectName(QStringLiteral("出价范围提示"));
    // Always added; Refresh shows it only while the preview reports reversed bounds.
    boundsNotice_->setStyleSheet(QStringLiteral("color: #c00000;"));
    bounds->addWidget(boundsNotice_);
    bounds->addStretch();

    // ---- the preview ----
    preview_ = new QTableWidget(static_cast<int>(rows_.size()), 4);
    preview_->setObjectName(QStringLiteral("预览"));
    preview_->setAccessibleName(QStringLiteral("预览"));
    preview_->setHorizontalHeaderLabels({Q(texts::kColumnKeyword), Q(texts::kColumnCurrent),
                                         Q(texts::kColumnNew), Q(texts::kColumnChange)});
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    preview_->verticalHeader()->setVisible(false);
    preview_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    preview_->setColumnWidth(1, 80);
    preview_->setColumnWidth(2, 80);
    preview_->setColumnWidth(3, 130);

    // ---- the buttons ----
    auto* buttons = new QDialogButtonBox;
    // Starts without a caption; Refresh sets it from ConfirmCaption.
    confirm_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    confirm_->setObjectName(QStringLiteral("确定"));
    confirm_->setDefault(true);
    QPushButton* cancel = buttons->addButton(Q(texts::kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ruleBox);
    layout->addLayout(bounds);
    layout->addWidget(new QLabel(Q(texts::kBoundsHint)));
    layout->addWidget(preview_, 1);
    layout->addWidget(buttons);
    resize(640, 480);

    // idToggled fires for the button unchecked and for the one checked, so a change of way
    // refreshes twice; each Refresh rebuilds everything, so the second changes nothing.
    connect(ways_, &QButtonGroup::idToggled, this, [this](int, bool) { Refresh(); });
    for (QDoubleSpinBox* field : {wayFields_[0], wayFields_[1], wayFields_[2], lowest_, highest_})
        connect(field, &QDoubleSpinBox::valueChanged, this, [this] { Refresh(); });
    for (QDoubleSpinBox* field : gradeFields_)
        connect(field, &QDoubleSpinBox::valueChanged, this, [this] { Refresh(); });
    Refresh();
}

BidRule BatchBidDialog::Rule() const {
    BidRule rule;
    // checkedId is -1 when no button is checked; clamping to 0 falls back to the way whose value
    // is 0.
    rule.way = static_cast<BidWay>(std::max(0, ways_->checkedId()));
    switch (rule.way) {
    case BidWay::SetTo:
    case BidWay::ByYuan:
        // SetTo and ByYuan share amountFen; fields of the ways not chosen keep BidRule's defaults.
        rule.amountFen = Hundredths(WayField(rule.way));
        break;
    case BidWay::ByPercent:
        rule.percentHundredths = Hundredths(WayField(rule.way));
        break;
    case BidWay::ByGrade:
        break;
    }
    // Grade percentages are read whatever the way, so the rule always carries them.
    for (std::size_t g = 0; g < kRuleGradeCount; ++g)
        rule.gradeHundredths[g] = Hundredths(gradeFields_[g]);
    rule.lowestFen = Hundredths(lowest_);
    rule.highestFen = Hundredths(highest_);
    return rule;
}

QAbstractButton* BatchBidDialog::WayButton(BidWay way) const {
    return ways_->button(static_cast<int>(way));
}

QDoubleSpinBox* BatchBidDialog::WayField(BidWay way) const {
    const auto index = static_cast<std::size_t>(way);
    // ByGrade, or any way past the three amount ways, gives nullptr.
    return index < wayFields_.size() ? wayFields_[index] : nullptr;
}

void BatchBidDialog::Refresh() {
    const BidRule rule = Rule();
    for (std::size_t w = 0; w < wayFields_.size(); ++w)
        wayFields_[w]->setEnabled(static_cast<std::size_t>(rule.way) == w);
    for (QDoubleSpinBox* field : gradeFields_)
        field->setEnabled(rule.way == BidWay::ByGrade);

    const BidPreview preview = PreviewBids(rule, rows_);
    boundsNotice_->setVisible(preview.boundsReversed);
    // Rows that would not change use the palette's disabled text colour, greying them without
    // disabling anything.
    const QColor unchanged = palette().color(QPalette::Disabled, QPalette::Text);
    for (std::size_t r = 0; r < preview.rows.size(); ++r) {
        const std::array<Text, 4> cells = PreviewTexts(preview.rows[r]);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Every refresh makes new items; the table owns them and each replaces the one before
            // in its cell.
            auto* item = new QTableWidgetItem(FromGbk(cells[c]));
            // Keyword left-aligned, the three amount columns right-aligned.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!preview.rows[r].Changes())
                item->setForeground(unchanged);
            preview_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    confirm_->setText(FromGbk(ConfirmCaption(preview)));
    // The button box sized the button for its first caption; a longer one is shown whole.
    confirm_->setMinimumWidth(confirm_->sizeHint().width());
    // Enabled only while at least one bid in the preview would change.
    confirm_->setEnabled(preview.Changing() > 0);
}

} // namespace dalmiro
