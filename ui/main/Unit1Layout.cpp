#include "ui/main/Unit1Layout.h"

#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "ui/main/Unit1.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <variant>

namespace {

// Labels never take the focus.
constexpr int NoTab = -1;

// The member that holds a control; its type is the control's class.
using ControlField =
    std::variant<TPanel * TForm1::*, TLabel * TForm1::*, TEdit * TForm1::*, TButton * TForm1::*,
                 TGroupBox * TForm1::*, TStringGrid * TForm1::*>;

struct ControlLayout {
    std::string_view Name;
    ControlField Field;
    std::string_view Parent; // "Form1" or a control of an earlier row
    int Left, Top, Width, Height;
    int TabOrder; // among the control's siblings
    std::string_view Text;
};

template <class Control>
constexpr ControlLayout Place(Control* TForm1::*field, std::string_view name,
                              std::string_view parent, int left, int top, int width, int height,
                              int tabOrder, std::string_view text) {
    return {name, field, parent, left, top, width, height, tabOrder, text};
}

// Every control of the window, in the order it is created. Qt's focus chain
// follows creation order, so the rows run depth first in tab order: the
// children of a container come right after it, and siblings that take the
// focus come in ascending tab order (checked below). Places are pixels in the
// parent's client area; a label's size is only its starting size, since a
// label sizes itself to its caption.
// clang-format off
constexpr std::array Layout{
    //                 field                    name           parent       left top  w    h    tab    text
    Place<TPanel>     (&TForm1::Panel2,      "Panel2",      "Form1",     0,   0,   200, 434, 0,     ""),
    Place<TLabel>     (&TForm1::Label1,      "Label1",      "Panel2",    9,   11,  24,  13,  NoTab, "元本"),
    Place<TEdit>      (&TForm1::Edit1,       "Edit1",       "Panel2",    9,   26,  186, 21,  0,     ""),
    Place<TLabel>     (&TForm1::Label2,      "Label2",      "Panel2",    8,   52,  43,  13,  NoTab, "金利(%)"),
    Place<TEdit>      (&TForm1::Edit2,       "Edit2",       "Panel2",    8,   67,  186, 21,  1,     ""),
    Place<TLabel>     (&TForm1::Label3,      "Label3",      "Panel2",    8,   94,  24,  13,  NoTab, "返済"),
    Place<TEdit>      (&TForm1::Edit3,       "Edit3",       "Panel2",    8,   109, 186, 21,  2,     ""),
    Place<TLabel>     (&TForm1::Label5,      "Label5",      "Panel2",    8,   136, 116, 13,  NoTab, "月々の最低支払い金額"),
    Place<TLabel>     (&TForm1::Label4,      "Label4",      "Panel2",    8,   151, 18,  13,  NoTab, "0円"),
    Place<TGroupBox>  (&TForm1::GroupBox1,   "GroupBox1",   "Panel2",    8,   170, 186, 160, 3,     "ボーナス加算額"),
    Place<TLabel>     (&TForm1::Label6,      "Label6",      "GroupBox1", 14,  18,  34,  13,  NoTab, "1回目:"),
    Place<TEdit>      (&TForm1::Edit4,       "Edit4",       "GroupBox1", 12,  33,  162, 21,  0,     "0"),
    Place<TLabel>     (&TForm1::Label7,      "Label7",      "GroupBox1", 14,  60,  34,  13,  NoTab, "2回目:"),
    Place<TEdit>      (&TForm1::Edit5,       "Edit5",       "GroupBox1", 12,  75,  162, 21,  1,     "0"),
    Place<TLabel>     (&TForm1::Label10,     "Label10",     "GroupBox1", 12,  102, 119, 13,  NoTab, "支払い開始より～ヶ月目"),
    Place<TLabel>     (&TForm1::Label8,      "Label8",      "GroupBox1", 34,  125, 30,  13,  NoTab, "1回目"),
    Place<TEdit>      (&TForm1::Edit6,       "Edit6",       "GroupBox1", 63,  122, 32,  21,  2,     "7"),
    Place<TLabel>     (&TForm1::Label9,      "Label9",      "GroupBox1", 105, 125, 30,  13,  NoTab, "2回目"),
    Place<TEdit>      (&TForm1::Edit7,       "Edit7",       "GroupBox1", 134, 122, 32,  21,  3,     "12"),
    Place<TButton>    (&TForm1::Button1,     "Button1",     "Panel2",    119, 345, 75,  25,  4,     "計算"),
    Place<TStringGrid>(&TForm1::StringGrid1, "StringGrid1", "Form1",     200, 0,   432, 434, 1,     ""),
};
// clang-format on

constexpr std::size_t RowOf(std::string_view name) {
    for (std::size_t i = 0; i < Layout.size(); ++i) {
        if (Layout[i].Name == name) {
            return i;
        }
    }
    return Layout.size();
}

constexpr bool IsInside(std::size_t row, std::size_t container) {
    for (std::string_view parent = Layout[row].Parent; parent != "Form1";
         parent = Layout[RowOf(parent)].Parent) {
        if (parent == Layout[container].Name) {
            return true;
        }
    }
    return false;
}

// Creation order gives the tab order only when every parent precedes its
// children, each container's subtree is contiguous, and focusable siblings
// ascend in tab order.
constexpr bool CreationOrderIsTabOrder() {
    for (std::size_t i = 0; i < Layout.size(); ++i) {
        if (Layout[i].Parent != "Form1" && RowOf(Layout[i].Parent) >= i) {
            return false;
        }
        for (std::size_t j = i + 1; j < Layout.size(); ++j) {
            if (IsInside(j, i) && !IsInside(j - 1, i) && j - 1 != i) {
                return false;
            }
            if (Layout[i].Parent == Layout[j].Parent && Layout[i].TabOrder != NoTab &&
                Layout[j].TabOrder != NoTab && Layout[i].TabOrder >= Layout[j].TabOrder) {
                return false;
            }
        }
    }
    return true;
}
static_assert(CreationOrderIsTabOrder(), "reorder Layout: creation order is the tab order");

// What a screen reader announces for a control in place of its designer
// name, and which label is its caption on the screen. A field takes the
// caption its label has at start (an empty Name): the label itself goes on to
// echo the typed amount, but the field's name stays. Where that caption alone
// is unclear ("1回目:" inside the bonus frame), the row names the field.
// Labels, the button and the group box are announced by their captions.
struct AccessibleText {
    std::string_view Control;
    std::string_view Name;        // empty: the caption of Label at start
    std::string_view Label;       // empty: none
    std::string_view Description; // empty: none
};

// Counted from the start of payment, not months of the year.
constexpr std::string_view MonthFieldsCaption = Layout[RowOf("Label10")].Text;

constexpr std::array AccessibleTexts{
    AccessibleText{"Panel2", "入力", "", ""},
    AccessibleText{"Edit1", "", "Label1", ""},
    AccessibleText{"Edit2", "", "Label2", ""},
    AccessibleText{"Edit3", "", "Label3", ""},
    AccessibleText{"Edit4", "1回目ボーナス", "Label6", ""},
    AccessibleText{"Edit5", "2回目ボーナス", "Label7", ""},
    AccessibleText{"Edit6", "1回目の月", "Label8", MonthFieldsCaption},
    AccessibleText{"Edit7", "2回目の月", "Label9", MonthFieldsCaption},
    AccessibleText{"StringGrid1", "返済表", "", ""},
};

constexpr bool AccessibleTextsNameLayoutControls() {
    for (const AccessibleText& row : AccessibleTexts) {
        if (RowOf(row.Control) == Layout.size() || (row.Name.empty() && row.Label.empty())) {
            return false;
        }
        if (!row.Label.empty() &&
            (RowOf(row.Label) == Layout.size() ||
             !std::holds_alternative<TLabel * TForm1::*>(Layout[RowOf(row.Label)].Field))) {
            return false;
        }
    }
    return true;
}
static_assert(AccessibleTextsNameLayoutControls(), "a control or label missing from Layout");

void SetAccessibleTexts(TForm1& form) {
    for (const AccessibleText& row : AccessibleTexts) {
        const std::string_view name = row.Name.empty() ? Layout[RowOf(row.Label)].Text : row.Name;
        std::visit(
            [&](auto field) {
                auto* control = form.*field;
                control->SetAccessibleName(name);
                if (!row.Description.empty()) {
                    control->SetAccessibleDescription(row.Description);
                }
                if (!row.Label.empty()) {
                    const ControlField label = Layout[RowOf(row.Label)].Field;
                    (form.*std::get<TLabel * TForm1::*>(label))->SetFocusControl(control);
                }
            },
            Layout[RowOf(row.Control)].Field);
    }
}

void SetInitialText(TPanel&, std::string_view) {} // the panel has no caption
void SetInitialText(TStringGrid&, std::string_view) {}
void SetInitialText(TLabel& label, std::string_view text) {
    label.SetCaption(text);
}
void SetInitialText(TEdit& edit, std::string_view text) {
    edit.SetText(text);
}
void SetInitialText(TButton& button, std::string_view text) {
    button.SetCaption(text);
}
void SetInitialText(TGroupBox& box, std::string_view text) {
    box.SetCaption(text);
}

template <class Member> struct FieldClass;
template <class Control> struct FieldClass<Control * TForm1::*> { using Type = Control; };

} // namespace

void CreateControls(TForm1& form) {
    for (const ControlLayout& row : Layout) {
        QWidget* parent = form.Client();
        if (row.Parent != "Form1") {
            parent = std::visit([&form](auto field) -> QWidget* { return form.*field; },
                                Layout[RowOf(row.Parent)].Field);
        }
        std::visit(
            [&](auto field) {
                using Control = typename FieldClass<decltype(field)>::Type;
                auto* control = new Control(parent); // owned by its parent
                form.*field = control;
                control->SetName(row.Name);
                control->SetBounds(row.Left, row.Top, row.Width, row.Height);
                SetInitialText(*control, row.Text);
            },
            row.Field);
    }
    SetAccessibleTexts(form);
}
