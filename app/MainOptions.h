#pragma once

// The main window's persistent options, listed once: the action, its designed default
// and what applying it does, or the member of the conversion's options it sets. The same table loads them
// from the settings, saves them and applies them; the code style chosen for each language is kept beside
// them.

#include "engine/ConversionOptions.h"

class TMainForm;

namespace Tamo {
class SettingsStore;
} // namespace Tamo

/// Gives the options their designed defaults.
void SetDesignedOptions(TMainForm &aForm);
/// Replaces the option states and the code styles by the saved ones.
void LoadOptions(TMainForm &aForm, const Tamo::SettingsStore &aStore);
/// Writes the option states and the code styles, the section recreated.
void SaveOptions(const TMainForm &aForm, Tamo::SettingsStore &aStore);
/// Runs what each option does, in the table's order, without toggling it: the options of
/// the conversion go into the engine's options.
void ApplyOptionStates(TMainForm &aForm);
/// Writes the states of the options that shape a conversion, and the code styles chosen,
/// into aOptions, each into the member its row of the table names.
void CopyEngineOptions(const TMainForm &aForm, QuodraEngine::ConversionOptions &aOptions);
/// Writes the code styles chosen into aOptions; they act from the moment they are chosen
/// or loaded.
void CopyCodeStyles(const TMainForm &aForm, QuodraEngine::ConversionOptions &aOptions);
