// What a screen reader is told about the window: each control's role and
// name, the label it is captioned by, and that none is announced by its
// designer name, before and after the labels start echoing the input.

#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/Menus.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

QAccessibleInterface* Accessible(QObject* control) {
    return QAccessible::queryAccessibleInterface(control);
}

// The object names of the controls that label `iface`, in order, joined by
// commas: a field inside the bonus frame is labelled by the frame too.
QString LabelledBy(QAccessibleInterface* iface) {
    QStringList names;
    for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
        names << label->object()->objectName();
    }
    names.sort();
    return names.join(',');
}

// Every name in the accessible tree below `iface`, `iface`'s own included;
// `unnamed` gets the role of each object without a name, the table's cells
// (whose names are their texts) left out.
void CollectNames(QAccessibleInterface* iface, QStringList& names,
                  QList<QAccessible::Role>& unnamed) {
    const QString name = iface->text(QAccessible::Name);
    names << name;
    if (name.isEmpty()) {
        unnamed << iface->role();
    }
    if (iface->role() == QAccessible::Table) {
        return;
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* child = iface->child(i)) {
            CollectNames(child, names, unnamed);
        }
    }
}

} // namespace

class Unit1AccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void everyControlHasANameAndNoneItsDesignerName();
    void fieldNamesStayWhileLabelsEcho();
};

void Unit1AccessibleTest::controls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("labelledBy");
    QTest::addColumn<QString>("description");

    const QString months = "支払い開始より～ヶ月目";
    auto row = [](const char* control, QAccessible::Role role, const char* name,
                  const char* labelledBy, const QString& description = {}) {
        QTest::newRow(control) << control << role << QString(name) << labelledBy << description;
    };
    row("MainMenu1", QAccessible::MenuBar, "メニュー", "");
    row("Panel2", QAccessible::Pane, "入力", "");
    row("Label1", QAccessible::StaticText, "元本", "");
    row("Edit1", QAccessible::EditableText, "元本", "Label1");
    row("Label2", QAccessible::StaticText, "金利(%)", "");
    row("Edit2", QAccessible::EditableText, "金利(%)", "Label2");
    row("Label3", QAccessible::StaticText, "返済", "");
    row("Edit3", QAccessible::EditableText, "返済", "Label3");
    row("Label5", QAccessible::StaticText, "月々の最低支払い金額", "");
    row("Label4", QAccessible::StaticText, "0円", "");
    row("GroupBox1", QAccessible::Grouping, "ボーナス加算額", "");
    row("Label6", QAccessible::StaticText, "1回目:", "GroupBox1");
    row("Edit4", QAccessible::EditableText, "1回目ボーナス", "GroupBox1,Label6");
    row("Label7", QAccessible::StaticText, "2回目:", "GroupBox1");
    row("Edit5", QAccessible::EditableText, "2回目ボーナス", "GroupBox1,Label7");
    row("Label10", QAccessible::StaticText, "支払い開始より～ヶ月目", "GroupBox1");
    row("Label8", QAccessible::StaticText, "1回目", "GroupBox1");
    row("Edit6", QAccessible::EditableText, "1回目の月", "GroupBox1,Label8", months);
    row("Label9", QAccessible::StaticText, "2回目", "GroupBox1");
    row("Edit7", QAccessible::EditableText, "2回目の月", "GroupBox1,Label9", months);
    row("Button1", QAccessible::Button, "計算", "");
    row("StringGrid1", QAccessible::Table, "返済表", "");
}

void Unit1AccessibleTest::controls() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, labelledBy);
    QFETCH(QString, description);

    auto form = ShowNewForm();
    QVERIFY(form);
    auto* object = form->findChild<QObject*>(control);
    QVERIFY(object != nullptr);
    QAccessibleInterface* iface = Accessible(object);
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(LabelledBy(iface), labelledBy);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

void Unit1AccessibleTest::everyControlHasANameAndNoneItsDesignerName() {
    auto form = ShowNewForm();
    QVERIFY(form);
    QStringList names;
    QList<QAccessible::Role> unnamed;
    CollectNames(Accessible(form.get()), names, unnamed);
    // The walk reaches the menu's items.
    QVERIFY(names.contains("終了"));
    // Only the bare client area below the menu bar goes without a name.
    QCOMPARE(unnamed, QList<QAccessible::Role>{QAccessible::Client});
    const QRegularExpression designerName(
        "^(Form|Panel|Label|Edit|GroupBox|Button|StringGrid|MainMenu|N)[0-9]+$");
    QCOMPARE(names.filter(designerName), QStringList());
}

void Unit1AccessibleTest::fieldNamesStayWhileLabelsEcho() {
    auto form = ShowNewForm();
    QVERIFY(form);
    TypeInto(form->Edit1, "10000000");
    TypeInto(form->Edit2, "2");
    TypeInto(form->Edit4, "300000");
    QCOMPARE(form->Label1->Caption(), std::string("元本 :1000万0000円"));

    const struct {
        TEdit* Field;
        TLabel* Label;
        const char* Name;
        const char* Caption;
    } fields[] = {
        {form->Edit1, form->Label1, "元本", "元本 :1000万0000円"},
        {form->Edit2, form->Label2, "金利(%)", "金利 (％)"},
        {form->Edit4, form->Label6, "1回目ボーナス", "1回目:30万0000円"},
    };
    for (const auto& field : fields) {
        QCOMPARE(Accessible(field.Field)->text(QAccessible::Name), QString(field.Name));
        QCOMPARE(Accessible(field.Label)->text(QAccessible::Name), QString(field.Caption));
        QVERIFY(LabelledBy(Accessible(field.Field)).endsWith(field.Label->objectName()));
    }
    QCOMPARE(Accessible(form->Edit1)->text(QAccessible::Value), QString("10000000"));
}

int main(int argc, char** argv) {
    Unit1AccessibleTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "Unit1AccessibleTest.moc"
