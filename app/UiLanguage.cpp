/*
 * Loads the English translation from resources compiled into the library and applies it to single
 * texts and to whole widget trees built with Czech texts. Install puts a translator on the
 * application, after which Tr and TranslateWidgets look texts up through QCoreApplication. TrIn
 * keeps its own English translator and so answers whichever language is installed. Saved reads the
 * English option from the settings group MainForm.
 */
#include "UiLanguage.h"

#include "Main.h"
#include "TamoSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>

// The compiled translations live in this static library; register them by hand.
static void InitTranslationResources()
{
    // Kept outside namespace UiLanguage, since Q_INIT_RESOURCE cannot be used inside a namespace;
    // it runs before each load from :/i18n.
    Q_INIT_RESOURCE(translations);
}

namespace UiLanguage {

const char *const kContext = "Quodra";

QString Saved()
{
    const Tamo::SettingsStore store(RegistryKeyPath);
    return store.ReadBool(QStringLiteral("MainForm"), QStringLiteral("actNastaveniAnglicky"), false)
               ? QStringLiteral("en")
               : QStringLiteral("cs");
}

bool Install(const QString &aLanguage)
{
    // Czech is the source language, so it needs no translator and is in force at once.
    if (aLanguage == QStringLiteral("cs"))
        return true;
    InitTranslationResources();
    // The translator is parented to the application and so lives as long; a failed load deletes it
    // and reports false.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/quodra_") + aLanguage + QStringLiteral(".qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString Tr(const QString &aText)
{
    // An empty text is returned as it is, without a lookup.
    if (aText.isEmpty())
        return aText;
    const QByteArray source = aText.toUtf8();
    const QString translated = QCoreApplication::translate(kContext, source.constData());
    // A lookup counts as found when it gives anything other than the source text.
    if (translated != aText)
        return translated;
    // "Caption: value" texts, such as the version in the status bar.
    const int colon = aText.indexOf(QLatin1String(": "));
    // For example, in "Verze: 1.2" the colon is at 5, so the caption is "Verze: " (7 characters),
    // which is translated and followed by "1.2". A text starting with ": " gives 0 and is not
    // split.
    if (colon > 0) {
        const QString caption = aText.left(colon + 2);
        const QString translatedCaption = QCoreApplication::translate(kContext, caption.toUtf8().constData());
        if (translatedCaption != caption)
            return translatedCaption + aText.mid(colon + 2);
    }
    return aText;
}

QString TrIn(const QString &aLanguage, const QString &aText)
{
    if (aLanguage == QStringLiteral("cs"))
        return aText;
    InitTranslationResources();
    static QTranslator english;
    // Loaded once, on the first call; if that load fails, every later call returns aText.
    static const bool loaded = english.load(QStringLiteral(":/i18n/quodra_en.qm"));
    if (!loaded)
        return aText;
    const QString translated = english.translate(kContext, aText.toUtf8().constData());
    // QTranslator::translate gives an empty string for an unknown text, so the Czech text is kept.
    return translated.isEmpty() ? aText : translated;
}

namespace {

void TranslateAction(QAction *aAction)
{
    aAction->setText(Tr(aAction->text()));
    aAction->setToolTip(Tr(aAction->toolTip()));
    aAction->setStatusTip(Tr(aAction->statusTip()));
}

void TranslateLabel(QLabel *aLabel)
{
    aLabel->setText(Tr(aLabel->text()));
    // A fixed width made for the Czech text grows to fit a longer translation.
    const int needed = aLabel->sizeHint().width();
    // Only a fixed-width label (minimum equal to maximum) is widened, and only when the new text
    // needs more room; it never shrinks.
    if (aLabel->minimumWidth() == aLabel->maximumWidth() && needed > aLabel->maximumWidth())
        aLabel->setFixedWidth(needed);
}

} // namespace

void TranslateWidgets(QWidget *aRoot)
{
    // Actions first: buttons bound to them take their captions over.
    for (QAction *action : aRoot->findChildren<QAction *>())
        TranslateAction(action);
    // Actions added to aRoot may be owned by other objects, so findChildren alone would miss them.
    for (QAction *action : aRoot->actions())
        TranslateAction(action);
    QList<QWidget *> widgets = aRoot->findChildren<QWidget *>();
    // The root itself is included so that its window title and tooltip are translated too.
    widgets.prepend(aRoot);
    for (QWidget *widget : widgets) {
        if (widget->isWindow())
            widget->setWindowTitle(Tr(widget->windowTitle()));
        widget->setToolTip(Tr(widget->toolTip()));
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(Tr(button->text()));
        else if (auto *label = qobject_cast<QLabel *>(widget))
            TranslateLabel(label);
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            group->setTitle(Tr(group->title()));
        else if (auto *menu = qobject_cast<QMenu *>(widget))
            menu->setTitle(Tr(menu->title()));
        else if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, Tr(tabs->tabText(i)));
    }
}

} // namespace UiLanguage
