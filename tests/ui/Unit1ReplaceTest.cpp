// Calculations requested while one runs. Thousands of them, as when Enter is
// held down: each replaces the running one, the newest inputs win, the
// program's stack stays as deep as for one request, Esc still stops the newest
// run and closing still ends the program (each row in a process of its own,
// see CMakeLists.txt, since an application ends only once). What is queued
// behind a request, and a request inside a box opened during a run.

#include "WindowTest.h"

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Menus.h"
#include "toolkit/StringGrid.h"
#include "ui/main/Version.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int Presses = 10000;
// A handler nested once more for every press would take some kilobytes of
// stack each; all presses handled at one depth differ by a few frames at most.
constexpr std::uintptr_t DepthAllowance = 64 * 1024;

// Notes every request that reaches the watched control while it watches: how
// many, and how far apart on the stack they were handled.
class RequestProbe : public QObject {
public:
    void Watch(QObject* target) {
        target_ = target;
        target->installEventFilter(this);
    }
    void Stop() {
        if (target_ != nullptr) {
            target_->removeEventFilter(this);
        }
    }
    int Count() const { return count_; }
    std::uintptr_t Spread() const { return count_ == 0 ? 0 : highest_ - lowest_; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        const bool enter = event->type() == QEvent::KeyPress &&
                           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return;
        if (enter || event->type() == QEvent::MouseButtonRelease) {
            const auto depth = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            lowest_ = count_ == 0 ? depth : std::min(lowest_, depth);
            highest_ = count_ == 0 ? depth : std::max(highest_, depth);
            ++count_;
        }
        return false;
    }

private:
    QObject* target_ = nullptr;
    int count_ = 0;
    std::uintptr_t lowest_ = 0;
    std::uintptr_t highest_ = 0;
};

// Queues `count` requests for `target`, behind every event already waiting:
// Enter presses, or mouse clicks for a button.
void QueueRequests(QWidget* target, int count) {
    const bool button = qobject_cast<QPushButton*>(target) != nullptr;
    const QPointF centre = QRectF(target->rect()).center();
    for (int i = 0; i < count; ++i) {
        if (button) {
            const QPointF global = target->mapToGlobal(centre);
            QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                                global, Qt::LeftButton,
                                                                Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(target,
                                        new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                        Qt::LeftButton, {}, Qt::NoModifier));
        } else {
            QCoreApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
            QCoreApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r"));
        }
    }
}

// Runs `action` behind every event already waiting.
void Queue(std::function<void()> action) {
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

} // namespace

class Unit1ReplaceTest : public QObject {
    Q_OBJECT

private slots:
    void manyRequestsDuringARun_data();
    void manyRequestsDuringARun();
    void eventsQueuedBehindARequest_data();
    void eventsQueuedBehindARequest();
    void requestInsideABoxOpenedDuringARunRunsThere();
};

void Unit1ReplaceTest::manyRequestsDuringARun_data() {
    QTest::addColumn<QString>("target"); // the control that takes the requests

    QTest::newRow("Enter in the principal") << "Edit1";
    QTest::newRow("Enter in the table") << "StringGrid1";
    QTest::newRow("clicks of the button") << "Button1";
}

void Unit1ReplaceTest::manyRequestsDuringARun() {
    QFETCH(QString, target);

    Application->CreateForm(Form1);
    auto* requests = Form1->findChild<QWidget*>(target);
    QVERIFY(requests != nullptr);
    ModalCloser closer;
    RequestProbe probe;
    int phase = 0;
    QList<QStringList> rowsAfterRequests;
    QStringList interruptedRow;
    int interruptedAt = 0;

    // Pays exactly the interest every month, so only the requests, Esc and
    // the close can end the runs.
    QTimer::singleShot(0, [&] {
        Enter(*Form1, NeverEnds);
        phase = 1;
        QVERIFY(PressIn(Form1->Edit1, Qt::Key_Return));
    });
    // The requests, and between the last two a new repayment: only the
    // newest request's inputs may show.
    WhenTrue step1([&] { return phase == 1 && Form1->StringGrid1->RowCount() >= 20; },
                   [&] {
                       probe.Watch(requests);
                       QueueRequests(requests, Presses - 1);
                       Queue([&] { TypeInto(Form1->Edit3, "50000"); });
                       QueueRequests(requests, 1);
                   });
    // Once every request has been handled and the newest run has filled some
    // rows: Esc in a field stops it.
    WhenTrue step2([&] { return probe.Count() == Presses && Form1->StringGrid1->RowCount() >= 30; },
                   [&] {
                       probe.Stop();
                       for (int row = 0; row < Form1->StringGrid1->RowCount() + 50; ++row) {
                           rowsAfterRequests.append(Row(*Form1, row));
                       }
                       QVERIFY(PressIn(Form1->Edit3, Qt::Key_Escape));
                   });
    // Then another run, more requests, and the close box in their midst.
    WhenTrue step3([&] { return closer.Boxes().size() == 1; },
                   [&] {
                       interruptedAt = Form1->StringGrid1->RowCount() - 1;
                       interruptedRow = Row(*Form1, interruptedAt);
                       phase = 2;
                       QVERIFY(PressIn(Form1->Edit1, Qt::Key_Return));
                   });
    WhenTrue step4(
        [&] {
            // The new run has cleared the interrupted one's mark and filled some rows.
            return phase == 2 && Form1->StringGrid1->Cell(0, interruptedAt) != "中断しました" &&
                   Form1->StringGrid1->RowCount() >= 20;
        },
        [&] {
            probe.Watch(requests);
            QueueRequests(requests, Presses / 2);
            Queue([&] { Form1->close(); });
            QueueRequests(requests, Presses / 2);
        });

    Application->Run(); // returns only when the loop has ended

    QVERIFY(Application->Terminated());
    QCOMPARE(Texts(closer), QStringList{"中断しました"});
    QCOMPARE(probe.Count(), 2 * Presses);
    QVERIFY2(probe.Spread() < DepthAllowance,
             qPrintable(QString("requests were handled %1 bytes apart on the stack")
                            .arg(static_cast<qulonglong>(probe.Spread()))));

    // One schedule, the newest: the header, its months in order, each paying
    // the new repayment (the replaced runs paid 49999), the spare row, and
    // nothing of any other run below.
    const int spare = static_cast<int>(rowsAfterRequests.size()) - 51;
    QVERIFY(spare >= 29);
    QCOMPARE(rowsAfterRequests[0],
             (QStringList{"", "元本", "元本+金利", "金利", "金利合計", "支払"}));
    QCOMPARE(rowsAfterRequests[1],
             (QStringList{"1ヶ月目(1)", "12000000", "12049999", "49999", "49999", "50000"}));
    QCOMPARE(rowsAfterRequests[2],
             (QStringList{"2ヶ月目(2)", "11999999", "12049998", "49999", "99998", "50000"}));
    for (int row = 1; row < spare; ++row) {
        const QString label = row % 12 == 0 ? QString("%1年").arg(row / 12)
                                            : QString("%1ヶ月目(%2)").arg(row).arg(row % 12);
        QCOMPARE(rowsAfterRequests[row][0], label);
        QCOMPARE(rowsAfterRequests[row][5], QString("50000"));
    }
    for (int row = spare; row < rowsAfterRequests.size(); ++row) {
        QCOMPARE(rowsAfterRequests[row], (QStringList{"", "", "", "", "", ""}));
    }

    // Esc stopped the newest run where it was, with its mark.
    QVERIFY(interruptedAt >= spare);
    QCOMPARE(interruptedRow, (QStringList{"中断しました", "", "", "", "", ""}));
}

void Unit1ReplaceTest::eventsQueuedBehindARequest_data() {
    QTest::addColumn<QStringList>("events"); // queued during a run, in this order
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("rowCount"); // -1: the newest run goes on until the test's Esc
    QTest::addColumn<QStringList>("firstRow");

    const QStringList month1{"1ヶ月目(1)", "12000000", "12049999", "49999", "49999", "49999"};
    const QStringList marked{"中断しました", "", "", "", "", ""};
    QTest::newRow("Esc after the Enter stops the new run before its first month")
        << QStringList{"Enter", "Esc"} << QStringList{"中断しました"} << 2 << marked;
    QTest::newRow("Esc before the Enter is forgotten by the new run")
        << QStringList{"Esc", "Enter"} << QStringList{"中断しました"} << -1 << month1;
    QTest::newRow("the new run keeps the repayment of its Enter")
        << QStringList{"Enter", "repayment 50000"} << QStringList{"中断しました"} << -1 << month1;
    QTest::newRow("the new run takes the repayment typed before its Enter")
        << QStringList{"repayment 50000", "Enter"} << QStringList{"中断しました"} << -1
        << QStringList{"1ヶ月目(1)", "12000000", "12049999", "49999", "49999", "50000"};
    QTest::newRow("a refused request ends the replaced run, silently")
        << QStringList{"principal x", "Enter"} << QStringList{"数字ではない物があります"} << 2
        << QStringList{"", "", "", "", "", ""};
}

void Unit1ReplaceTest::eventsQueuedBehindARequest() {
    QFETCH(QStringList, events);
    QFETCH(QStringList, messages);
    QFETCH(int, rowCount);
    QFETCH(QStringList, firstRow);

    const std::unique_ptr<TForm1> form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    Enter(*form, NeverEnds);

    bool queued = false;
    bool allHandled = false;
    WhenTrue queue(
        [&] { return form->StringGrid1->RowCount() >= 20; },
        [&] {
            for (const QString& event : events) {
                if (event == "Enter" || event == "Esc") {
                    const Qt::Key key = event == "Enter" ? Qt::Key_Return : Qt::Key_Escape;
                    const QString text = event == "Enter" ? "\r" : "\x1b";
                    QCoreApplication::postEvent(form->Edit1,
                                                new QKeyEvent(QEvent::KeyPress, key, {}, text));
                    QCoreApplication::postEvent(form->Edit1,
                                                new QKeyEvent(QEvent::KeyRelease, key, {}, text));
                } else {
                    const QStringList fieldAndText = event.split(' ');
                    TEdit* field = fieldAndText[0] == "principal" ? form->Edit1 : form->Edit3;
                    Queue([field, text = fieldAndText[1]] { TypeInto(field, text); });
                }
            }
            Queue([&] { allHandled = true; });
            queued = true;
        });
    // A new run that goes on is stopped once it has shown some months; where
    // the new run ends by itself, there is nothing to stop.
    const bool runEndsByItself = rowCount >= 0;
    std::unique_ptr<WhenTrue> esc;
    if (!runEndsByItself) {
        esc = std::make_unique<WhenTrue>(
            [&] {
                return allHandled && closer.Boxes().isEmpty() &&
                       form->StringGrid1->RowCount() >= 10;
            },
            [&] { QVERIFY(PressIn(form->Edit3, Qt::Key_Escape)); });
    }
    QVERIFY(PressIn(form->Edit1, Qt::Key_Return));

    QVERIFY(queued);
    QVERIFY(allHandled);
    QCOMPARE(Texts(closer), messages);
    if (rowCount >= 0) {
        QCOMPARE(form->StringGrid1->RowCount(), rowCount);
    } else {
        QVERIFY(form->StringGrid1->RowCount() >= 10);
        QCOMPARE(Row(*form, form->StringGrid1->RowCount() - 1)[0], QString("中断しました"));
    }
    QCOMPARE(Row(*form, 1), firstRow);
}

void Unit1ReplaceTest::requestInsideABoxOpenedDuringARunRunsThere() {
    const std::unique_ptr<TForm1> form = ShowNewForm();
    QVERIFY(form);
    Enter(*form, NeverEnds);

    // During the run, the version box; while it is open, a calculation that
    // repays the loan in two months. It runs inside the box, as it always
    // has, and the replaced run ends once the box is closed.
    WhenTrue openBox([&] { return form->StringGrid1->RowCount() >= 20; },
                     [&] { form->N3->trigger(); });
    QString boxText;
    QList<QStringList> rowsWithTheBoxOpen;
    WhenTrue inTheBox(
        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            boxText = box->text();
            form->Edit3->SetText("6100000");
            QTest::keyClick(form->Edit1, Qt::Key_Return);
            for (int row = 0; row < form->StringGrid1->RowCount(); ++row) {
                rowsWithTheBoxOpen.append(Row(*form, row));
            }
            box->done(0);
        });
    QVERIFY(PressIn(form->Edit1, Qt::Key_Return));

    QCOMPARE(boxText, QString("ゾメルカ\nVer.") + ProgramVersion);
    const QList<QStringList> twoMonths{
        {"", "元本", "元本+金利", "金利", "金利合計", "支払"},
        {"1ヶ月目(1)", "12000000", "12049999", "49999", "49999", "6100000"},
        {"2ヶ月目(2)", "5949999", "5974790", "24791", "74790", "5974790"},
        {"", "", "", "", "", ""},
    };
    QCOMPARE(rowsWithTheBoxOpen, twoMonths);
    QCOMPARE(form->StringGrid1->RowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(Row(*form, row), twoMonths[row]);
    }
}

int main(int argc, char** argv) {
    Unit1ReplaceTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "Unit1ReplaceTest.moc"
