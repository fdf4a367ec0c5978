#include "TamoWaitWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Tamo {

namespace {
constexpr int kUnpaintedFallbackMs = 1000;
}

TWaitWindow::TWaitWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), FPanel(new QFrame(this)),
      FCaption(new QLabel(FPanel)), FProgress(new QLabel(FPanel)), FCancel(new QPushButton(FPanel))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the main window still ends the application while a download runs.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(233, 70);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanel);

    // The panel paints its own background, flat and without a frame.
    FPanel->setFrameShape(QFrame::NoFrame);
    FPanel->setAutoFillBackground(true);
    QPalette palette = FPanel->palette();
    palette.setColor(QPalette::Window, QColor(254, 239, 152));
    palette.setColor(QPalette::WindowText, Qt::black);
    FPanel->setPalette(palette);

    FCaption->setText(QCoreApplication::translate("TamoUpdate", "Čekejte prosím..."));
    FCaption->installEventFilter(this);
    FCaption->setAlignment(Qt::AlignCenter);
    QFont font = FCaption->font();
    font.setFamilies(
        {QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(12);
    FCaption->setFont(font);

    QFont small = font;
    small.setPointSize(8);
    FProgress->setFont(small);
    FProgress->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FCancel->setText(QCoreApplication::translate("TamoUpdate", "Zrušit"));
    FCancel->setFont(small);
    FCancel->setCursor(Qt::ArrowCursor);
    connect(FCancel, &QPushButton::clicked, this, &TWaitWindow::CancelRequested);

    auto *inner = new QVBoxLayout(FPanel);
    inner->setContentsMargins(6, 2, 6, 4);
    inner->setSpacing(0);
    inner->addWidget(FCaption, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(FProgress, 1);
    row->addWidget(FCancel);
    inner->addLayout(row);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

namespace {
// "512 B", "1,5 kB", "3,0 MB" (binary units). The numbers follow the language of the
// texts: the translation names its locale, so English gets "1.5 kB".
QString SizeText(qint64 aBytes)
{
    const QLocale locale(QCoreApplication::translate("TamoUpdate", "cs_CZ", "locale of the download sizes"));
    if (aBytes < 1024)
        return QStringLiteral("%1 B").arg(aBytes);
    if (aBytes < 1024 * 1024)
        return locale.toString(aBytes / 1024.0, 'f', 1) + QStringLiteral(" kB");
    return locale.toString(aBytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}
} // namespace

QString TWaitWindow::ProgressText(qint64 aReceived, qint64 aTotal)
{
    if (aTotal <= 0)
        return SizeText(aReceived);
    const qint64 percent = std::clamp<qint64>(aReceived * 100 / aTotal, 0, 100);
    return QCoreApplication::translate("TamoUpdate", "%1 z %2 (%3 %)")
        .arg(SizeText(aReceived), SizeText(aTotal))
        .arg(percent);
}

void TWaitWindow::SetProgress(qint64 aReceived, qint64 aTotal)
{
    FProgress->setText(ProgressText(aReceived, aTotal));
}

void TWaitWindow::ShowAndPaint(QObject *aContext, std::function<void()> aThen)
{
    FThen = [context = QPointer<QObject>(aContext), then = std::move(aThen)] {
        if (context)
            then();
    };
    show();
    // Only this window's own pending events (layout, update requests): no other
    // handler may run in the middle of the caller's work.
    QCoreApplication::sendPostedEvents(this);
    repaint();
    QTimer::singleShot(kUnpaintedFallbackMs, this, &TWaitWindow::RunThen);
}

bool TWaitWindow::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // The caption is what the user must see: its first paint lets the work begin.
    if (aWatched == FCaption && aEvent->type() == QEvent::Paint && !FPainted) {
        FPainted = true;
        // The next turn of the event loop comes after this paint has been flushed.
        QTimer::singleShot(0, this, &TWaitWindow::RunThen);
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void TWaitWindow::RunThen()
{
    if (!FThen)
        return;
    const std::function<void()> then = std::move(FThen);
    FThen = nullptr;
    then();
}

} // namespace Tamo
