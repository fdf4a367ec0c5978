/*
 * Stores the main window's checkable options and code style lists in a settings store and pushes
 * them into the window and the engine. The single table kOptions drives every step:
 * SetDesignedOptions checks the defaults, LoadOptions overlays the stored values, SaveOptions
 * rewrites the section, and ApplyOptionStates copies the engine options and then runs each row's
 * apply handler in table order. Actions and combo boxes are found by object name, so every name in
 * the tables must match a widget of the window.
 */
#include "MainOptions.h"

#include "CodeStyleChoice.h"
#include "Main.h"
#include "TamoSettings.h"

#include <QAction>
#include <QComboBox>

namespace {

const QString kOptionsSection = QStringLiteral("MainForm");

using QuodraEngine::ConversionOptions;

// The options, in the order applying them at start runs: the action (its object name is
// also its name in the settings), its designed default, and either the member of the
// conversion's options it sets or what applying it does (neither: the option only acts
// when the user changes it).
struct TOptionRow
{
    const char *Action;
    bool Default;
    // A pointer to a bool member of ConversionOptions, or null when the option does not feed the
    // engine.
    bool ConversionOptions::*Member;
    // A TMainForm member function called through aForm.*Apply, or null when nothing runs at start.
    void (TMainForm::*Apply)();
};
const TOptionRow kOptions[] = {
    {"actNastaveniPlusNaZacatek", false, &ConversionOptions::PridavatPlusNaZacatek, nullptr},
    {"actNastaveniOdstranovatKomentare", false, &ConversionOptions::OdstranitKomentare, nullptr},
    {"actNastaveniAutomatickaTransformace", true, nullptr,
     &TMainForm::actNastaveniAutomatickaTransformaceExecute},
    {"actNastaveniRozpoznavatSQL", true, &ConversionOptions::RozpoznavatSQL, nullptr},
    {"actNastaveniChytreCteni", false, &ConversionOptions::ChytreCteni, nullptr},
    {"actNastaveniZalamovatRadky", false, nullptr, &TMainForm::actNastaveniZalamovatRadkyExecute},
    {"actNastaveniVzdyNahore", false, nullptr, &TMainForm::actNastaveniVzdyNahoreExecute},
    {"actNastaveniSpoustetPoPrihlaseni", false, nullptr, nullptr},
    {"actNastaveniOznamovaciOblast", false, nullptr, &TMainForm::actNastaveniOznamovaciOblastExecute},
    {"actNastaveniAnglicky", false, nullptr, nullptr},
    {"actHistorie", false, nullptr, &TMainForm::actHistorieExecute},
};
const char *const kCodeStyles[] = {"cbStylDelphi", "cbStylCSharp"};

QAction *Action(const TMainForm &aForm, const char *aName)
{
    // findChild searches the window's children recursively by object name; the result is
    // dereferenced by every caller.
    return aForm.findChild<QAction *>(QString::fromLatin1(aName));
}

QComboBox *StyleBox(const TMainForm &aForm, const char *aName)
{
    return aForm.findChild<QComboBox *>(QString::fromLatin1(aName));
}

} // namespace

void SetDesignedOptions(TMainForm &aForm)
{
    for (const TOptionRow &option : kOptions)
        Action(aForm, option.Action)->setChecked(option.Default);
}

void LoadOptions(TMainForm &aForm, const Tamo::SettingsStore &aStore)
{
    for (const TOptionRow &option : kOptions) {
        QAction *action = Action(aForm, option.Action);
        // The fallback is the current check state, so a missing key keeps what SetDesignedOptions
        // or the designer left.
        action->setChecked(aStore.ReadBool(kOptionsSection, action->objectName(), action->isChecked()));
    }
    for (const char *name : kCodeStyles) {
        QComboBox *box = StyleBox(aForm, name);
        SelectCodeStyle(box,
                        aStore.ReadString(kOptionsSection, box->objectName(), box->currentData().toString()));
    }
}

void SaveOptions(const TMainForm &aForm, Tamo::SettingsStore &aStore)
{
    // The section is erased first, so keys that are no longer in the tables do not linger.
    aStore.EraseSection(kOptionsSection);
    for (const TOptionRow &option : kOptions)
        aStore.WriteBool(kOptionsSection, QString::fromLatin1(option.Action),
                         Action(aForm, option.Action)->isChecked());
    for (const char *name : kCodeStyles)
        aStore.WriteString(kOptionsSection, QString::fromLatin1(name),
                           StyleBox(aForm, name)->currentData().toString());
    aStore.Flush();
}

void ApplyOptionStates(TMainForm &aForm)
{
    // Without an engine only the apply handlers run.
    if (TSqlManager *engine = aForm.SqlEngine())
        CopyEngineOptions(aForm, engine->Options());
    for (const TOptionRow &option : kOptions)
        if (option.Apply)
            (aForm.*option.Apply)();
}

void CopyEngineOptions(const TMainForm &aForm, ConversionOptions &aOptions)
{
    for (const TOptionRow &option : kOptions)
        if (option.Member)
            aOptions.*option.Member = Action(aForm, option.Action)->isChecked();
    CopyCodeStyles(aForm, aOptions);
}

void CopyCodeStyles(const TMainForm &aForm, ConversionOptions &aOptions)
{
    // Both styles come from the selected entries' data, the same values SaveOptions stores.
    aOptions.DelphiStyle = SelectedCodeStyle(StyleBox(aForm, "cbStylDelphi"));
    aOptions.CSharpStyle = SelectedCodeStyle(StyleBox(aForm, "cbStylCSharp"));
}
