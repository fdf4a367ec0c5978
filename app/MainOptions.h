#pragma once

// The main window's persistent options, listed once: the action, its designed default
// and what applying it does. The same table loads them from the settings, saves them
// and applies them; the code style chosen for each language is kept beside them.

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
/// Runs what each option does, in the table's order, without toggling it.
void ApplyOptionStates(TMainForm &aForm);
