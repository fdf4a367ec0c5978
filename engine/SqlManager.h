#pragma once

// The transformation engine as the window uses it: the texts of the last conversion
// and the three options, over the pure SqlConverter. It knows nothing of windows; the
// clipboard reaches it through IClipboardReader.

#include "Conversion.h"
#include "TStringList.h"

#include <memory>
#include <string>

/// Where the engine reads the clipboard text from when Convert gets no existing file.
class IClipboardReader
{
public:
    virtual ~IClipboardReader() = default;
    /// The clipboard's current Unicode text; the empty text when it holds none.
    /// Throws when the clipboard cannot be read.
    virtual std::u16string ReadText() = 0;
};

class TSqlManager
{
public:
    /// Loads "SQLkeywords.txt" from the running executable's folder; throws Tamo::EFileError when it cannot.
    TSqlManager();
    /// Loads the keyword list from aKeywordFile; throws Tamo::EFileError when it cannot.
    explicit TSqlManager(const std::string &aKeywordFile);
    virtual ~TSqlManager() = default;

    TSqlManager(const TSqlManager &) = delete;
    TSqlManager &operator=(const TSqlManager &) = delete;

    /// The reader Convert takes the clipboard text from; not owned, may be null (then the clipboard is
    /// empty).
    void SetClipboardReader(IClipboardReader *aReader) { FClipboard = aReader; }

    /// Converts the file aSoubor, or the clipboard text when aSoubor names no existing
    /// file; returns the kind actually performed (never skAuto).
    TSmerKonverze Convert(TSmerKonverze aSmerKonverze, const std::u16string &aSoubor);
    /// Classifies aText (or the working text when aText is empty).
    TSmerKonverze AnalyzaTextu(const std::u16string &aText);

    TStringList &Zdroj() { return FZdroj; }
    TStringList &Cil() { return FCil; }
    TStringList &CilDelphi() { return FCilDelphi; }
    TStringList &CilCSharp() { return FCilCSharp; }
    TStringList &CilSQL() { return FCilSQL; }
    const TStringList &Zdroj() const { return FZdroj; }
    const TStringList &Cil() const { return FCil; }
    const TStringList &CilDelphi() const { return FCilDelphi; }
    const TStringList &CilCSharp() const { return FCilCSharp; }
    const TStringList &CilSQL() const { return FCilSQL; }

    bool FromSQL() const { return FFromSQL; }
    void SetFromSQL(bool aValue) { FFromSQL = aValue; }
    bool OdstranitKomentare() const { return FOdstranitKomentare; }
    void SetOdstranitKomentare(bool aValue) { FOdstranitKomentare = aValue; }
    bool PridavatPlusNaZacatek() const { return FPridavatPlusNaZacatek; }
    void SetPridavatPlusNaZacatek(bool aValue) { FPridavatPlusNaZacatek = aValue; }
    bool RozpoznavatSQL() const { return FRozpoznavatSQL; }
    void SetRozpoznavatSQL(bool aValue) { FRozpoznavatSQL = aValue; }
    /// Option: read real string-building code the code-aware way (ConversionOptions::ChytreCteni).
    bool ChytreCteni() const { return FChytreCteni; }
    void SetChytreCteni(bool aValue) { FChytreCteni = aValue; }
    TProgramovaciJazyk ProgramovaciJazyk() const { return FProgramovaciJazyk; }
    void SetProgramovaciJazyk(TProgramovaciJazyk aValue) { FProgramovaciJazyk = aValue; }

private:
    void LoadKeywords(const std::string &aKeywordFile);
    QuodraEngine::ConversionOptions Options() const;

    TStringList FZdroj;
    TStringList FCil;
    TStringList FSqlKeywords;
    bool FFromSQL = false;
    bool FOdstranitKomentare = false;
    bool FPridavatPlusNaZacatek = false;
    bool FRozpoznavatSQL = false;
    bool FChytreCteni = false;
    TProgramovaciJazyk FProgramovaciJazyk = plPascal;
    TStringList FCilDelphi;
    TStringList FCilCSharp;
    TStringList FCilSQL;

    IClipboardReader *FClipboard = nullptr;
    std::unique_ptr<QuodraEngine::SqlConverter> FConverter;
};
