/*
 * Builds a modal dialog from its template: the constructor sets the font, derives the pixel size
 * of a dialog unit from it, then creates one widget for each control and wires up radio groups and
 * tab order. DoModal fills the controls through OnInitDialog, runs Qt's event loop and returns the
 * number left in m_nResult. The OK and Cancel paths meet in EndDialog, and OK gets there only
 * after UpdateData has read the fields without a refusal. m_items ties each widget to its template
 * control and group number, and the lookups, radio groups and focus handling walk it in template
 * order.
 */
#include "CDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <map>

#include "AfxMessageBox.h"
#include "CDataExchange.h"
#include "DataExchangeText.h"
#include "FrameworkIds.h"

namespace {

using Kind = DialogTemplate::Kind;

// Dialog units of a dialog font: a quarter of its average letter width across, an eighth of
// its height down, as the system the templates come from measures them.
QSize BaseUnits(const QFont& font) {
    // The sum over 52 letters is halved in two steps so that the average rounds to the nearest
    // pixel: a width of 390 gives 390 / 26 = 15, then (15 + 1) / 2 = 8 for an average of 7.5.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QFont DialogFont(const DialogTemplate& dialogTemplate) {
    QFont font = QApplication::font();
    font.setPointSize(dialogTemplate.pointSize);
    // A weight of zero keeps the weight of the application's font.
    if (dialogTemplate.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(dialogTemplate.weight));
    // Keep every property, so that a later owner's font cannot change the laid-out text.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// Scales with rounding to the nearest whole number instead of cutting off: 10 units at a base
// width of 7 give (70 + 2) / 4 = 18 pixels for an exact 17.5. The product is formed in int, so it
// has to fit there.
int MulDiv(int value, int numerator, int denominator) {
    return (value * numerator + denominator / 2) / denominator;
}

// One table for all dialogs, built on first use. CreateIcon reads it while a dialog is being
// constructed, so a picture set later shows only in dialogs made after that.
std::map<unsigned, QIcon>& ResourceIcons() {
    static std::map<unsigned, QIcon> icons;
    return icons;
}

}  // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate), m_nResult(IDCANCEL) {
    setWindowTitle(QString::fromStdString(m_template.caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The order matters from here on: the base units are measured in this font, MapDialogRect
    // needs the base units, and the groups and tab order need the finished controls. OnInitDialog
    // is left to DoModal because a virtual call from this constructor would not reach a derived
    // class.
    setFont(DialogFont(m_template));
    const QSize units = BaseUnits(font());
    m_baseUnitX = units.width();
    m_baseUnitY = units.height();
    setFixedSize(MapDialogRect(0, 0, m_template.cx, m_template.cy).size());
    CreateControls();
    JoinRadioGroups();
    SetUpTabOrder();
}

QString CDialog::ControlName(int id) { return QStringLiteral("dlgItem%1").arg(id); }

void CDialog::SetResourceIcon(unsigned id, const QIcon& icon) {
    if (icon.isNull()) {
        ResourceIcons().erase(id);
    } else {
        ResourceIcons()[id] = icon;
    }
}

unsigned CDialog::DoModal() {
    // Without a parent the dialog belongs to the main window, which it disables while it runs.
    if (!parentWidget()) {
        // setParent without flags would turn the dialog into an embedded child widget; passing the
        // current flags keeps it a window of its own.
        if (QWidget* owner = GetSafeOwner()) setParent(owner, windowFlags());
    }
    // Reset on each run, so that a dialog shown again does not report its previous result when it
    // closes without EndDialog.
    m_nResult = IDCANCEL;
    // An override of OnInitDialog that places the focus itself returns false, which keeps
    // FocusFirstTabStop from moving it.
    if (OnInitDialog()) FocusFirstTabStop();
    exec();
    // The return value of exec is ignored because it tells only accepted from rejected, while
    // m_nResult holds the exact number given to EndDialog.
    return m_nResult;
}

QWidget* CDialog::GetDlgItem(int id) const {
    for (const Item& item : m_items) {
        if (m_template.controls[item.index].id == id) return item.widget;
    }
    return nullptr;
}

bool CDialog::UpdateData(bool saveAndValidate) {
    // The exchange object lives for one run, so a failure in one call does not block the next.
    // Nothing is rolled back here: what DoDataExchange stored before the failing field stays
    // stored.
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.HasFailed();
}

std::vector<QAbstractButton*> CDialog::RadioGroup(int firstId) const {
    std::vector<QAbstractButton*> buttons;
    const Item* first = nullptr;
    for (const Item& item : m_items) {
        // Collecting starts at the control with firstId and goes on while the group number is the
        // same, so buttons of that group placed before firstId are left out. Other kinds of
        // control in the group are skipped, and an unknown id gives an empty list.
        if (!first && m_template.controls[item.index].id == firstId) first = &item;
        if (!first || item.group != first->group) continue;
        if (m_template.controls[item.index].kind == Kind::AutoRadioButton) {
            buttons.push_back(static_cast<QAbstractButton*>(item.widget));
        }
    }
    return buttons;
}

// Qt's own ways of closing a dialog, such as Escape or the close button for reject, are led to the
// same virtual handlers as the buttons, so accept cannot bypass the reading of the fields.
void CDialog::accept() { OnOK(); }

void CDialog::reject() { OnCancel(); }

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(unsigned result) {
    // Qt learns only whether the result was IDOK; any other number counts as rejected there but is
    // still what DoModal returns. The call to done does not come back through accept or reject, so
    // there is no loop.
    m_nResult = result;
    done(result == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

void CDialog::CreateControls() {
    int group = 0;
    for (std::size_t i = 0; i < m_template.controls.size(); ++i) {
        const DialogTemplate::Control& control = m_template.controls[i];
        // Counted up before the control is stored, so a control with the group flag belongs to the
        // group it starts. Controls ahead of the first flag share group 0.
        if (control.Has(DialogTemplate::kGroup)) ++group;
        m_items.push_back({i, CreateControl(control), group});
    }
}

QWidget* CDialog::CreateControl(const DialogTemplate::Control& control) {
    const QString text = QString::fromStdString(control.text);
    const QRect rect = MapDialogRect(control.x, control.y, control.cx, control.cy);
    QWidget* widget = nullptr;
    switch (control.kind) {
        case Kind::StaticText: {
            auto* label = new QLabel(text, this);
            // Plain text keeps QLabel from guessing the format and reading a caption that looks
            // like markup as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = label;
            break;
        }
        case Kind::Edit:
            widget = new QLineEdit(this);
            break;
        case Kind::DefPushButton:
        case Kind::PushButton: {
            auto* button = new QPushButton(text, this);
            button->setDefault(control.kind == Kind::DefPushButton);
            if (control.id == static_cast<int>(IDOK)) {
                // The lambda makes a virtual call at click time, so an override in a derived class
                // is reached. Buttons with other ids get no action here.
                connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
            } else if (control.id == static_cast<int>(IDCANCEL)) {
                connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
            }
            widget = button;
            break;
        }
        case Kind::Icon:
            // Returns early because CreateIcon sets its own geometry; an icon control therefore
            // gets no object name either.
            return CreateIcon(control);
        case Kind::AutoRadioButton:
            widget = new QRadioButton(text, this);
            break;
        case Kind::ListView:
            widget = CreateListView(text);
            break;
    }
    widget->setGeometry(rect);
    if (control.id != IDC_STATIC) widget->setObjectName(ControlName(control.id));
    // The templates were measured in another font; a text that needs more room grows to the
    // right rather than being cut off.
    if (control.kind == Kind::StaticText && widget->sizeHint().width() > rect.width()) {
        widget->resize(widget->sizeHint().width(), rect.height());
    }
    return widget;
}

// A flat, read-only list of rows with a heading over each column; it scrolls when the rows
// do not fit.
QWidget* CDialog::CreateListView(const QString& headings) {
    auto* list = new QTreeWidget(this);
    // The control's text holds the headings separated by line breaks: "Name\nSize" makes two
    // columns, and an empty text still makes one, with a blank heading.
    list->setHeaderLabels(headings.split(QLatin1Char('\n')));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    return list;
}

// An icon control takes the icon's own size, 32 by 32 pixels, at its place.
QWidget* CDialog::CreateIcon(const DialogTemplate::Control& control) {
    auto* label = new QLabel(this);
    const QRect rect = MapDialogRect(control.x, control.y, control.cx, control.cy);
    const auto resourceId = DataExchangeText::ParseUnsigned(control.text);
    // A text that is not a number and a number without a registered picture both end at the
    // table's end, and the owner's icon is used.
    const auto found = resourceId ? ResourceIcons().find(*resourceId) : ResourceIcons().end();
    const QIcon icon = found != ResourceIcons().end() ? found->second : OwnerIcon();
    if (icon.isNull()) {
        // With no icon to be had, the label stays empty and keeps the size from the template.
        label->setGeometry(rect);
    } else {
        label->setPixmap(icon.pixmap(32, 32));
        label->setGeometry(rect.x(), rect.y(), 32, 32);
    }
    return label;
}

// The icon of the window the dialog will belong to, which is the program's own icon; the
// application's icon when there is no such window yet.
QIcon CDialog::OwnerIcon() const {
    // This runs during construction, before DoModal has given a parentless dialog its owner, so it
    // asks GetSafeOwner just as DoModal will. A parent may be an inner widget, hence the step to
    // its window.
    QWidget* owner = parentWidget() ? parentWidget()->window() : GetSafeOwner();
    return owner ? owner->windowIcon() : QApplication::windowIcon();
}

// Radio buttons between two group starts exclude each other.
void CDialog::JoinRadioGroups() {
    std::map<int, QButtonGroup*> groups;
    for (const Item& item : m_items) {
        if (m_template.controls[item.index].kind != Kind::AutoRadioButton) continue;
        // A new map entry starts as null, which marks the first button of a group. Without these
        // button groups, Qt would treat all radio buttons under the dialog as one exclusive set.
        QButtonGroup*& group = groups[item.group];
        if (!group) group = new QButtonGroup(this);
        group->addButton(static_cast<QAbstractButton*>(item.widget));
    }
}

// Tab visits the tab stops in template order; other buttons take the focus only when clicked.
void CDialog::SetUpTabOrder() {
    QWidget* previous = nullptr;
    for (const Item& item : m_items) {
        const DialogTemplate::Control& control = m_template.controls[item.index];
        const bool focusable = control.kind != Kind::StaticText && control.kind != Kind::Icon;
        if (!focusable) {
            item.widget->setFocusPolicy(Qt::NoFocus);
        } else if (!control.Has(DialogTemplate::kTabStop)) {
            item.widget->setFocusPolicy(Qt::ClickFocus);
        } else {
            item.widget->setFocusPolicy(Qt::StrongFocus);
            // Each call links one pair, so the stops A, C and D are chained as A to C, then C to
            // D.
            if (previous) QWidget::setTabOrder(previous, item.widget);
            previous = item.widget;
        }
    }
}

void CDialog::FocusFirstTabStop() {
    for (const Item& item : m_items) {
        if (!m_template.controls[item.index].Has(DialogTemplate::kTabStop)) continue;
        item.widget->setFocus(Qt::TabFocusReason);
        // With the text selected, the first key typed replaces the old value.
        if (auto* edit = qobject_cast<QLineEdit*>(item.widget)) edit->selectAll();
        return;
    }
}

QRect CDialog::MapDialogRect(int x, int y, int cx, int cy) const {
    // Position and size are rounded separately, so a right edge can differ by a pixel from the
    // same edge mapped directly: at a base width of 7, x = 3 and cx = 3 give 5 + 5 = 10, while 6
    // units map to 11.
    return {MulDiv(x, m_baseUnitX, 4), MulDiv(y, m_baseUnitY, 8), MulDiv(cx, m_baseUnitX, 4),
            MulDiv(cy, m_baseUnitY, 8)};
}
