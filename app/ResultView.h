#pragma once

// The result display: puts a conversion's texts into the three editors, selects the
// result and focuses it, and renders the last SQL again when a code style changes.

#include "Conversion.h"

#include <QString>

#include <string>

class TSqlManager;
struct TConversionResult;
struct TMainFormUi;

/// The line break between the lines the editors show.
extern const QString EditorLineBreak;

class TResultView
{
public:
    explicit TResultView(const TMainFormUi &aUi) : FUi(aUi) {}

    /// Shows aResult; aEngine is the engine that produced it.
    void Show(const TConversionResult &aResult, const TSqlManager &aEngine);
    /// Renders the SQL of the last conversion to code in the styles now chosen; the
    /// clipboard is not read. Nothing happens unless the last result was code.
    void Restyle(const TSqlManager &aEngine);

private:
    // The code for FLastSql in the chosen styles; aFromEngine takes the engine's own
    // output when both styles are the classic concatenation.
    void ShowStyledCode(const TSqlManager &aEngine, bool aFromEngine);

    const TMainFormUi &FUi;
    std::u16string FLastSql;
    TSmerKonverze FLastKind = skNone;
};
