/*
 * Wraps a TAppUpdate behind IAppUpdate and forwards each call to it; InstallWhenOlderThan instead
 * starts an asynchronous day count and installs from the DaysCounted signal.
 */
#include "AppUpdateLink.h"

#include "TamoAppUpdate.h"

TAppUpdateLink::TAppUpdateLink(const QString &aAppName, const QString &aHttpIniPath, QObject *aMainForm)
    : FUpdate(std::make_unique<TAppUpdate>(aAppName, aHttpIniPath, QString()))
{
    FUpdate->FMainForm = aMainForm;
    QObject::connect(FUpdate.get(), &TAppUpdate::DaysCounted, FUpdate.get(), [this](int aDays) {
        const int limit = FDaysLimit;
        // The limit is cleared before the test, so a request is answered at most once; with limit
        // 7, a count of 10 installs without a question, while -1 (none asked) installs nothing.
        FDaysLimit = -1;
        if (limit >= 0 && aDays > limit)
            FUpdate->StahnoutASpustitAktualizaci(false, false);
    });
}

TAppUpdateLink::~TAppUpdateLink() = default;

void TAppUpdateLink::Aktualizace()
{
    FUpdate->Aktualizace();
}

int TAppUpdateLink::PocetDniOdNoveVerze()
{
    return FUpdate->PocetDniOdNoveVerze();
}

void TAppUpdateLink::AktualizaceParalel(bool aNormalne)
{
    FUpdate->AktualizaceParalel(aNormalne);
}

void TAppUpdateLink::StahnoutASpustitAktualizaci(bool aVcetneDotazu, bool aVynutit)
{
    FUpdate->StahnoutASpustitAktualizaci(aVcetneDotazu, aVynutit);
}

void TAppUpdateLink::InstallWhenOlderThan(int aDays)
{
    FDaysLimit = aDays;
    FUpdate->PocetDniOdNoveVerzeAsync();
}

// The factory passes UpdateDescriptorUrl() as the HTTP ini path.
AppUpdateFactory DefaultAppUpdateFactory()
{
    return [](const QString &aAppName, QObject *aMainForm) -> std::unique_ptr<IAppUpdate> {
        return std::make_unique<TAppUpdateLink>(aAppName, UpdateDescriptorUrl(), aMainForm);
    };
}
