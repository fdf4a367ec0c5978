/*
 * Tests CxSplitter's closing and reopening of its aligned pane, by SetState and by mouse on the
 * handle. It also tests SaveSplitterState and RestoreSplitterState, which keep State, Position and
 * PositionBeforeClose in one settings section. Before each test, init deletes the INI file and
 * opens a fresh SettingsStore on it, so no keys carry over, and cleanup releases it.
 * SplitterFixture builds the shown splitter with panes of 400 and 194 that most tests start from.
 * Tests then compare the pane sizes, State and FPositionBeforeClose, and for saved values read
 * them back through Stored.
 */
#include "TamoCxUtils.h"
#include "TamoSettings.h"

#include <QMouseEvent>
#include <QSettings>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Tamo;

namespace {

// The last part matches the object name the fixture gives the splitter. The save test finds the
// same key written with slashes in the QSettings.
const QString kSection = QStringLiteral("Settings\\SplitterBottom");

// A shown splitter of two panes, 600 high or wide, optionally bound to its aligned pane.
struct SplitterFixture
{
    QWidget FWindow;
    CxSplitter *FSplitter;
    QWidget *FFirst;
    QWidget *FSecond;

    // The two panes, 400 and 194, plus the 6-pixel handle come to 600, the splitter's full length.
    // For salBottom and salRight a bound splitter gets the second pane as its control, and for the
    // other alignments the first pane.
    SplitterFixture(TcxSplitterAlign aAlign, bool aBound)
    {
        FSplitter = new CxSplitter(aAlign, &FWindow);
        FSplitter->setObjectName(QStringLiteral("SplitterBottom"));
        FFirst = new QWidget;
        FSecond = new QWidget;
        FSplitter->addWidget(FFirst);
        FSplitter->addWidget(FSecond);
        FSplitter->setHandleWidth(6);
        FSplitter->setGeometry(0, 0, 600, 600);
        FWindow.resize(600, 600);
        FWindow.show();
        FSplitter->setSizes({400, 194});
        if (aBound)
            FSplitter->SetControl(aAlign == salBottom || aAlign == salRight ? FSecond : FFirst);
    }
};

} // namespace

class TamoCxUtilsTest : public QObject
{
    Q_OBJECT
private:
    // The temporary directory holds both the INI file and the XDG config directory, and it is
    // removed with the test object.
    QTemporaryDir FDir;
    std::unique_ptr<SettingsStore> FStore;

    // -999 is returned when the key is missing, so an unwritten value can't pass for a stored 0.
    int Stored(const QString &aName) { return FStore->ReadInteger(kSection, aName, -999); }

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Any QSettings opened without a file path then use this temporary directory and not the
        // user's config.
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toLocal8Bit());
    }
    void init()
    {
        // The file is deleted before the store opens it, so each test starts with no stored keys.
        QFile::remove(FDir.filePath(QStringLiteral("store.ini")));
        FStore = std::make_unique<SettingsStore>(
            std::make_unique<QSettings>(FDir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat));
    }
    void cleanup() { FStore.reset(); }

    // A form designer creates the splitter with its parent only: the window's bottom pane.
    void parentOnlySplitterClosesItsBottomPane()
    {
        QWidget window;
        auto *splitter = new CxSplitter(&window);
        splitter->addWidget(new QWidget);
        auto *bottom = new QWidget;
        splitter->addWidget(bottom);
        splitter->setGeometry(0, 0, 600, 600);
        window.resize(600, 600);
        window.show();
        QCOMPARE(splitter->orientation(), Qt::Vertical);
        QCOMPARE(splitter->AlignSplitter(), salBottom);
        splitter->SetState(1);
        QCOMPARE(bottom->height(), 0);
    }

    void closeAndReopenKeepsThePosition()
    {
        // The fixture has no control bound here, so only SetState and the recorded size move the
        // pane.
        SplitterFixture f(salBottom, false);
        QCOMPARE(f.FSplitter->State(), 0);
        f.FSplitter->SetState(1);
        QCOMPARE(f.FSplitter->State(), 1);
        // Collapsed, with the bar still there to drag it open again.
        QCOMPARE(f.FSplitter->sizes().value(1), 0);
        QVERIFY(f.FSplitter->handle(1)->isVisible());
        // Closing records the pane's size of 194, and that value is what SetState(0) restores
        // below.
        QCOMPARE(f.FSplitter->FPositionBeforeClose, 194);
        f.FSplitter->SetState(0);
        QCOMPARE(f.FSplitter->State(), 0);
        QCOMPARE(f.FSplitter->sizes().value(1), 194);
    }

    // Position follows the alignment. A bound bottom or right splitter stores its control's height
    // or width, 194. The other rows store the splitter's own top or left, which the rows give as
    // 400, or 0 for an unbound right splitter.
    void saveWritesPositionByAlignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("position");
        QTest::newRow("bottom, bound: control's height") << int(salBottom) << true << 194;
        QTest::newRow("bottom, unbound: own top") << int(salBottom) << false << 400;
        QTest::newRow("top: own top") << int(salTop) << true << 400;
        QTest::newRow("left: own left") << int(salLeft) << false << 400;
        QTest::newRow("right, bound: control's width") << int(salRight) << true << 194;
        QTest::newRow("right, unbound: own top") << int(salRight) << false << 0;
    }
    void saveWritesPositionByAlignment()
    {
        QFETCH(int, align);
        QFETCH(bool, bound);
        QFETCH(int, position);
        SplitterFixture f(TcxSplitterAlign(align), bound);
        // 77 is set by hand, which shows that PositionBeforeClose is written as it stands and not
        // worked out from the panes. State stays 0 because nothing was closed.
        f.FSplitter->FPositionBeforeClose = 77;
        SaveSplitterState(*FStore, f.FSplitter);
        QCOMPARE(Stored(QStringLiteral("State")), 0);
        QCOMPARE(Stored(QStringLiteral("Position")), position);
        QCOMPARE(Stored(QStringLiteral("PositionBeforeClose")), 77);
        QVERIFY(FStore->Settings().contains(QStringLiteral("Settings/SplitterBottom/Position")));
    }

    // With a bound control, the stored Position of 250 becomes the control's height.
    // PositionBeforeClose is taken as stored, and State stays open.
    void restoreWithBoundControlSizesIt()
    {
        FStore->WriteInteger(kSection, QStringLiteral("State"), 0);
        FStore->WriteInteger(kSection, QStringLiteral("Position"), 250);
        FStore->WriteInteger(kSection, QStringLiteral("PositionBeforeClose"), 120);
        SplitterFixture f(salBottom, true);
        RestoreSplitterState(*FStore, f.FSplitter);
        QCOMPARE(f.FSecond->height(), 250);
        QCOMPARE(f.FSplitter->FPositionBeforeClose, 120);
        QCOMPARE(f.FSplitter->State(), 0);
    }

    // Without a control the stored Position of 250 is not applied. Only State and
    // PositionBeforeClose take effect, so reopening gives the pane 120.
    void restoreWithoutControlBringsStateOnly()
    {
        FStore->WriteInteger(kSection, QStringLiteral("State"), 1);
        FStore->WriteInteger(kSection, QStringLiteral("Position"), 250);
        FStore->WriteInteger(kSection, QStringLiteral("PositionBeforeClose"), 120);
        SplitterFixture f(salBottom, false);
        RestoreSplitterState(*FStore, f.FSplitter);
        QCOMPARE(f.FSplitter->State(), 1);
        QCOMPARE(f.FSplitter->sizes().value(1), 0);
        // Set directly after closing, so it is the stored value and not the pane's size.
        QCOMPARE(f.FSplitter->FPositionBeforeClose, 120);
        f.FSplitter->SetState(0);
        QCOMPARE(f.FSplitter->sizes().value(1), 120);
    }

    // Keys under another section don't count, so the state, the sizes and the hand-set 55 all stay
    // as they were.
    void restoreWithoutSectionChangesNothing()
    {
        FStore->WriteInteger(QStringLiteral("Settings\\Other"), QStringLiteral("State"), 1);
        SplitterFixture f(salBottom, true);
        f.FSplitter->FPositionBeforeClose = 55;
        RestoreSplitterState(*FStore, f.FSplitter);
        QCOMPARE(f.FSplitter->State(), 0);
        QCOMPARE(f.FSplitter->FPositionBeforeClose, 55);
        QCOMPARE(f.FSplitter->sizes(), QList<int>({400, 194}));
    }

    // Dragging the handle far past the splitter's end collapses the aligned pane. paneBefore is
    // that pane's size beforehand: 194 for bottom or right, which align to the second pane, and
    // 400 for top or left, which align to the first.
    void draggingThePaneShutClosesIt_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("target"); // where the bar is dragged to, along the splitter
        QTest::addColumn<int>("paneBefore");
        QTest::newRow("bottom pane dragged down") << int(salBottom) << 2000 << 194;
        QTest::newRow("right pane dragged right") << int(salRight) << 2000 << 194;
        QTest::newRow("top pane dragged up") << int(salTop) << -2000 << 400;
        QTest::newRow("left pane dragged left") << int(salLeft) << -2000 << 400;
    }
    void draggingThePaneShutClosesIt()
    {
        QFETCH(int, align);
        QFETCH(int, target);
        QFETCH(int, paneBefore);
        const bool vertical = align == salBottom || align == salTop;
        {
            SplitterFixture f(TcxSplitterAlign(align), false);
            f.FSplitter->setChildrenCollapsible(true); // as the main window has it
            QSplitterHandle *bar = f.FSplitter->handle(1);
            // This presses at (3,3) inside the handle, moves with the left button held and
            // releases. The target changes only the coordinate along the splitter's axis.
            const auto drag = [&](int aTo) {
                const QPoint start(3, 3);
                const QPoint to = vertical ? QPoint(3, aTo) : QPoint(aTo, 3);
                QMouseEvent press(QEvent::MouseButtonPress, start, bar->mapToGlobal(start), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &press);
                QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &move);
                QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &release);
            };
            drag(target);
            // The aligned pane is the second one for bottom and right and the first one otherwise.
            const int aligned = align == salBottom || align == salRight ? 1 : 0;
            QCOMPARE(f.FSplitter->sizes().value(aligned), 0);
            QCOMPARE(f.FSplitter->State(), 1);
            QCOMPARE(f.FSplitter->FPositionBeforeClose, paneBefore);
            // Saving happens inside the scope, so the first splitter is gone before g is built and
            // the restored state comes only from the store.
            SaveSplitterState(*FStore, f.FSplitter);
        }
        QCOMPARE(Stored(QStringLiteral("State")), 1);
        QCOMPARE(Stored(QStringLiteral("PositionBeforeClose")), paneBefore);
        // It comes back closed, and reopens at its earlier size.
        SplitterFixture g(TcxSplitterAlign(align), false);
        RestoreSplitterState(*FStore, g.FSplitter);
        const int aligned = align == salBottom || align == salRight ? 1 : 0;
        QCOMPARE(g.FSplitter->State(), 1);
        QCOMPARE(g.FSplitter->sizes().value(aligned), 0);
        g.FSplitter->SetState(0);
        QCOMPARE(g.FSplitter->sizes().value(aligned), paneBefore);
    }

    // Starting from a closed bottom pane, a move 150 pixels up with the button held is enough to
    // reopen it, with no release needed. State then returns to 0.
    void draggingItOpenAgainOpensIt()
    {
        SplitterFixture f(salBottom, false);
        f.FSplitter->SetState(1);
        QSplitterHandle *bar = f.FSplitter->handle(1);
        const QPoint start(3, 3), to(3, -150);
        QMouseEvent press(QEvent::MouseButtonPress, start, bar->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &press);
        QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        QVERIFY(f.FSplitter->sizes().value(1) > 0);
        QCOMPARE(f.FSplitter->State(), 0);
        // A double-click on the bar closes the pane and opens it again.
        QTest::mouseDClick(bar, Qt::LeftButton);
        QCOMPARE(f.FSplitter->State(), 1);
        QTest::mouseDClick(bar, Qt::LeftButton);
        QCOMPARE(f.FSplitter->State(), 0);
        QVERIFY(f.FSplitter->sizes().value(1) > 0);
    }

    // An unbound bottom splitter closed by SetState(1) saves State 1 and its remembered 194. A
    // fresh fixture restored from the store comes up closed with the same value.
    void roundTripOfAClosedSplitter()
    {
        {
            SplitterFixture f(salBottom, false);
            f.FSplitter->SetState(1);
            SaveSplitterState(*FStore, f.FSplitter);
        }
        QCOMPARE(Stored(QStringLiteral("State")), 1);
        QCOMPARE(Stored(QStringLiteral("PositionBeforeClose")), 194);
        SplitterFixture g(salBottom, false);
        RestoreSplitterState(*FStore, g.FSplitter);
        QCOMPARE(g.FSplitter->State(), 1);
        QCOMPARE(g.FSplitter->FPositionBeforeClose, 194);
    }
};

// This creates the application object the widgets need and runs each private slot as a test, with
// init and cleanup around each. The moc include supplies the meta-object code for the Q_OBJECT
// class defined in this file.
QTEST_MAIN(TamoCxUtilsTest)
#include "TamoCxUtilsTest.moc"
