// The live input summaries: what the labels show while the user types, and
// which bad texts are ignored and which reach the error box.

#include "WindowTest.h"

#include "toolkit/Controls.h"

#include <QTest>

class Unit1SummaryTest : public QObject {
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
};

void Unit1SummaryTest::typing_data() {
    // Each step types a whole text into one field, key by key, as a user would.
    QTest::addColumn<QStringList>("steps");
    // Label1, Label2, Label3, Label4, Label6, Label7 after the last step.
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("boxes");

    const QString untouched1 = "元本";
    const QString untouched2 = "金利(%)";
    const QString rateTitle = "金利 (％)";
    const QString invalidOp = "不正な浮動小数点数演算命令.";

    QTest::newRow("principal without a rate")
        << QStringList{"Edit1=10000000"}
        << QStringList{"元本 :1000万0000円", untouched2, "返済", "0円", "1回目:", "2回目:"}
        << QStringList{};
    QTest::newRow("then the rate 2")
        << QStringList{"Edit1=10000000", "Edit2=2"}
        << QStringList{"元本 :1000万0000円", rateTitle, "返済", "1万6666円", "1回目:", "2回目:"}
        << QStringList{};
    QTest::newRow("then the rate 2.5")
        << QStringList{"Edit1=10000000", "Edit2=2.5"}
        << QStringList{"元本 :1000万0000円", rateTitle, "返済", "2万0833円", "1回目:", "2回目:"}
        << QStringList{};
    QTest::newRow("rate first, principal second")
        << QStringList{"Edit2=2.5", "Edit1=10000000"}
        << QStringList{"元本 :1000万0000円", rateTitle, "返済", "2万0833円", "1回目:", "2回目:"}
        << QStringList{};
    QTest::newRow("rate alone shows nothing")
        << QStringList{"Edit2=2.5"}
        << QStringList{untouched1, untouched2, "返済", "0円", "1回目:", "2回目:"} << QStringList{};
    QTest::newRow("product just below 100 truncates")
        << QStringList{"Edit1=12000", "Edit2=10"}
        << QStringList{"元本 :1万2000円", rateTitle, "返済", "99円", "1回目:", "2回目:"}
        << QStringList{};
    QTest::newRow("fractions are cut toward zero")
        << QStringList{"Edit1=1234.9", "Edit3=-1234.9"}
        << QStringList{"元本 :1234円", untouched2, "返済 :-万1234円", "0円", "1回目:", "2回目:"}
        << QStringList{};
    // The payment stays that of the old principal while the rate field is empty.
    QTest::newRow("erased rate keeps the old payment")
        << QStringList{"Edit1=1000000", "Edit2=5", "Edit2=", "Edit1=2000000"}
        << QStringList{"元本 :200万0000円", rateTitle, "返済", "4166円", "1回目:", "2回目:"}
        << QStringList{};
    QTest::newRow("repayment that is no number is ignored")
        << QStringList{"Edit3=5000", "Edit3=5000x", "Edit3="}
        << QStringList{untouched1, untouched2, "返済 :5000円", "0円", "1回目:", "2回目:"}
        << QStringList{};
    QTest::newRow("repayment beyond 64 bits")
        << QStringList{"Edit3=1e19"}
        << QStringList{untouched1, untouched2, "返済 :10円", "0円", "1回目:", "2回目:"}
        << QStringList{invalidOp};
    QTest::newRow("bonuses echoed, an empty one reaches the error box")
        << QStringList{"Edit4=250000", "Edit5=1234", "Edit4="}
        << QStringList{untouched1, untouched2, "返済", "0円", "1回目:25万0000円", "2回目:1234円"}
        << QStringList{"'' は浮動小数点数ではありません."};
    QTest::newRow("second bonus beyond 64 bits")
        << QStringList{"Edit5=1e19"}
        << QStringList{untouched1, untouched2, "返済", "0円", "1回目:", "2回目:10円"}
        << QStringList{invalidOp};
    // The last digit takes the month's interest beyond 64 bits: the payment
    // label keeps the value of the principal one digit shorter.
    QTest::newRow("interest beyond 64 bits")
        << QStringList{"Edit2=1300", "Edit1=9000000000000000000"}
        << QStringList{"元本 :900京0000兆0000億0000万0000円", rateTitle, "返済",
                       "97京5000兆0000億0000万0000円",        "1回目:",  "2回目:"}
        << QStringList{invalidOp};
    // A rate beyond the double range surfaces after the rate title is written.
    QTest::newRow("rate beyond the double range")
        << QStringList{"Edit2=1e400", "Edit1=0"}
        << QStringList{"元本 :0円", rateTitle, "返済", "0円", "1回目:", "2回目:"}
        << QStringList{"浮動小数点数のオーバーフロー."};
}

void Unit1SummaryTest::typing() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, boxes);

    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    for (const QString& step : steps) {
        const qsizetype equals = step.indexOf('=');
        auto* field = form->findChild<TEdit*>(step.left(equals));
        QVERIFY(field != nullptr);
        TypeInto(field, step.mid(equals + 1));
    }
    QStringList shown;
    for (TLabel* label :
         {form->Label1, form->Label2, form->Label3, form->Label4, form->Label6, form->Label7}) {
        shown << QString::fromStdString(label->Caption());
    }
    QCOMPARE(shown, captions);
    QCOMPARE(Texts(closer), boxes);
}

int main(int argc, char** argv) {
    Unit1SummaryTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "Unit1SummaryTest.moc"
