#pragma once

// The result display: puts a conversion's texts into the three editors, selects the
// result and focuses it (a restyled result: only the code, selected).

#include "engine/Conversion.h"

#include <QString>

#include <string>

class TSqlManager;
struct TConversionResult;
struct TMainFormUi;

/// The line break between the lines the editors show.
extern const QString kEditorLineBreak;

class TResultView
{
public:
    explicit TResultView(const TMainFormUi &aUi) : FUi(aUi) {}

    /// Shows aResult.
    void Show(const TConversionResult &aResult);

private:
    const TMainFormUi &FUi;
};
