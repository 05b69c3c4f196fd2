#include "ui/tutorial/TutorialModel.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "foundation/SettingsValues.h"
#include "translations/Translator.h"

#include <algorithm>

NV_LOGGING_CATEGORY(lcTutorial, "ui.tutorial")

namespace Ui::Tutorial {

namespace {

const QString completedKey = QStringLiteral("Tutorial/completedTutorials");

struct State
{
    QUrl imageSource;
    QString title;
    QString description;
    bool tutorialAvailable = false;
    bool backAvailable = false;
    bool nextAvailable = false;
};

} // namespace

struct TutorialModel::Impl
{
    std::weak_ptr<DevicesList> devList;
    std::weak_ptr<::Translator::Translator> translator;
    bool dynamicLightingOffered = false;
    QList<TutorialStep> steps;
    int currentIndex = -1;
    QSet<TutorialKey> completedTutorials;
    std::optional<State> prevState;
};

TutorialModel::TutorialModel(const std::shared_ptr<DevicesList> &devicesList,
                             const std::shared_ptr<::Translator::Translator> &translator, bool dynamicLightingOffered)
    : QObject(nullptr)
    , m_impl(std::make_unique<Impl>())
{
    impl().devList = devicesList;
    impl().translator = translator;
    impl().dynamicLightingOffered = dynamicLightingOffered;
    impl().completedTutorials = loadTutorialKeys(CommonUtils::readDocumentSetting(completedKey).value_or(QString()));
    if (!impl().completedTutorials.contains(Application)) {
        impl().steps = tutorialSteps(Application);
        impl().currentIndex = 0;
    }
    // Devices listed before now are not looked at.
    connect(devicesList.get(), &DevicesList::deviceInitialized, this, &TutorialModel::onDeviceInitialized);
    connect(devicesList.get(), &DevicesList::deviceRemoved, this, &TutorialModel::onDeviceRemoved);
}

TutorialModel::~TutorialModel() = default;

bool TutorialModel::dynamicLightingOffered() const
{
    return impl().dynamicLightingOffered;
}

QUrl TutorialModel::imageSource() const { return currentStep().imageSource; }
QString TutorialModel::title() const { return currentStep().title; }
QString TutorialModel::description() const { return currentStep().description; }
bool TutorialModel::tutorialAvailable() const { return !impl().steps.isEmpty(); }
bool TutorialModel::backAvailable() const { return impl().currentIndex > 0; }
bool TutorialModel::nextAvailable() const { return impl().currentIndex < impl().steps.size() - 1; }

void TutorialModel::next()
{
    NV_ASSERT(nextAvailable(), "");
    beginUpdate();
    ++impl().currentIndex;
    endUpdate();
}

void TutorialModel::back()
{
    NV_ASSERT(backAvailable(), "");
    beginUpdate();
    --impl().currentIndex;
    endUpdate();
}

void TutorialModel::skip()
{
    completeAll();
}

void TutorialModel::finish()
{
    const bool isLast = impl().currentIndex == impl().steps.size() - 1;
    NV_ASSERT(isLast, "");
    completeAll();
}

void TutorialModel::review()
{
    impl().completedTutorials.clear();
    storeCompletedTutorials();
    beginUpdate();
    impl().steps.append(tutorialSteps(Application));
    const auto devList = impl().devList.lock();
    NV_ASSERT(devList, "");
    for (const DeviceControllerPtr &dev : devList->devices(DevicesList::Initialized)) {
        const std::optional<TutorialKey> key = tutorialKeyForDevice(*dev);
        if (key && !isQueued(*key))
            impl().steps.append(tutorialSteps(*key));
    }
    impl().currentIndex = 0;
    endUpdate();
}

TutorialStep TutorialModel::currentStep() const
{
    const int currentIndex = impl().currentIndex;
    const auto &steps = impl().steps;
    NV_ASSERT(currentIndex < steps.size(),
              QStringLiteral("Invalid currentIndex %1 for %2 steps").arg(currentIndex).arg(steps.size()));
    return currentIndex < 0 ? TutorialStep {} : steps.at(currentIndex);
}

void TutorialModel::beginUpdate()
{
    NV_ASSERT(!impl().prevState.has_value(), "Update already requested");
    NV_ASSERT(impl().currentIndex < impl().steps.size(), QStringLiteral("Invalid currentIndex %1 for %2 steps")
                                                             .arg(impl().currentIndex)
                                                             .arg(impl().steps.size()));
    impl().prevState = State {imageSource(), title(), description(), tutorialAvailable(), backAvailable(), nextAvailable()};
}

void TutorialModel::endUpdate()
{
    NV_ASSERT(impl().prevState.has_value(), "Update is not active");
    NV_ASSERT(impl().currentIndex < impl().steps.size(), QStringLiteral("Invalid currentIndex %1 for %2 steps")
                                                             .arg(impl().currentIndex)
                                                             .arg(impl().steps.size()));
    const State before = *impl().prevState;
    impl().prevState.reset();
    if (before.imageSource != imageSource())
        emit imageSourceChanged();
    if (before.title != title())
        emit titleChanged();
    if (before.description != description())
        emit descriptionChanged();
    if (before.tutorialAvailable != tutorialAvailable())
        emit tutorialAvailableChanged();
    if (before.backAvailable != backAvailable())
        emit backAvailableChanged();
    if (before.nextAvailable != nextAvailable())
        emit nextAvailableChanged();
}

QString TutorialModel::assetsLocale() const
{
    const auto translator = impl().translator.lock();
    NV_ASSERT(translator, "");
    const QString code = translator->language();
    for (const char *folder : {"en", "fr", "de"}) {
        if (code == QLatin1String(folder))
            return code;
    }
    qCWarning(lcTutorial).noquote().nospace() << "Assets not found for locale: \"" << code << "\". Using default";
    return QStringLiteral("en");
}

bool TutorialModel::hasDeviceOfKey(TutorialKey key) const
{
    const auto devList = impl().devList.lock();
    NV_ASSERT(devList, "");
    const QList<DeviceControllerPtr> devices = devList->devices(DevicesList::Initialized);
    return std::any_of(devices.cbegin(), devices.cend(),
                       [key](const DeviceControllerPtr &dev) { return tutorialKeyForDevice(*dev) == key; });
}

bool TutorialModel::isQueued(TutorialKey key) const
{
    return std::any_of(impl().steps.cbegin(), impl().steps.cend(), [key](const TutorialStep &step) { return step.key == key; });
}

void TutorialModel::completeAll()
{
    for (const TutorialStep &step : std::as_const(impl().steps))
        impl().completedTutorials.insert(step.key);
    storeCompletedTutorials();
    beginUpdate();
    impl().steps.clear();
    impl().currentIndex = -1;
    endUpdate();
}

void TutorialModel::storeCompletedTutorials() const
{
    CommonUtils::writeSetting(completedKey, saveTutorialKeys(impl().completedTutorials));
}

void TutorialModel::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    const std::optional<TutorialKey> key = tutorialKeyForDevice(*dev);
    if (!key || impl().completedTutorials.contains(*key) || isQueued(*key))
        return;
    beginUpdate();
    impl().steps.append(tutorialSteps(*key));
    if (impl().currentIndex == -1)
        impl().currentIndex = 0;
    endUpdate();
}

void TutorialModel::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    const std::optional<TutorialKey> key = tutorialKeyForDevice(*dev);
    if (!key || impl().completedTutorials.contains(*key) || !isQueued(*key) || hasDeviceOfKey(*key))
        return;
    beginUpdate();
    auto &steps = impl().steps;
    int &current = impl().currentIndex;
    if (current != -1 && steps.at(current).key == *key) {
        // Back to the last step of the tutorial queued before it, if any.
        while (current >= 0 && steps.at(current).key == *key)
            --current;
    } else if (current != -1) {
        const int before = int(std::count_if(steps.cbegin(), steps.cbegin() + current,
                                             [&](const TutorialStep &step) { return step.key == *key; }));
        current -= before;
    }
    steps.removeIf([&](const TutorialStep &step) { return step.key == *key; });
    endUpdate();
}

} // namespace Ui::Tutorial
