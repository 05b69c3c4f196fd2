#pragma once

#include "ui/qmlutils/CompositeValidator.h"
#include "ui/qmlutils/DrawnPart.h"
#include "ui/qmlutils/FolderModel.h"
#include "ui/qmlutils/ModelDataWatcher.h"
#include "ui/qmlutils/ModelUtilsBackend.h"
#include "ui/qmlutils/PathUtils.h"
#include "ui/qmlutils/ResourceFont.h"
#include "ui/qmlutils/SearchProxyModel.h"
#include "ui/qmlutils/StepIntValidator.h"
#include "ui/qmlutils/TextUtils.h"
#include "ui/qmlutils/Utf8StringValidator.h"
#include "ui/qmlutils/ValidationHandler.h"

#include <QtQml/qqml.h>

// QML names of the native types of Nv.QmlUtils. The types themselves stay
// free of QML registration, so that models create them without a module.
namespace Nv::QmlUtils {

struct CompositeValidatorForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::CompositeValidator)
    QML_NAMED_ELEMENT(CompositeValidator)
};

struct CompositeValidatorItemForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::CompositeValidatorItem)
    QML_NAMED_ELEMENT(CompositeValidatorItem)
};

struct DrawnPartForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::DrawnPart)
    QML_NAMED_ELEMENT(DrawnPart)
};

struct FolderModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::FolderModel)
    QML_NAMED_ELEMENT(FolderModel)
};

struct ModelDataWatcherForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ModelDataWatcher)
    QML_NAMED_ELEMENT(ModelDataWatcher)
};

struct ModelUtilsBackendForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ModelUtilsBackend)
    QML_NAMED_ELEMENT(ModelUtilsBackend)
};

// One instance per engine, made on first use and owned by the engine.
struct PathUtilsForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::PathUtils)
    QML_NAMED_ELEMENT(PathUtils)
    QML_SINGLETON
};

struct ResourceFontForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ResourceFont)
    QML_NAMED_ELEMENT(ResourceFont)
};

struct SearchProxyModelForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::SearchProxyModel)
    QML_NAMED_ELEMENT(SearchProxyModel)
};

struct StepIntValidatorForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::StepIntValidator)
    QML_NAMED_ELEMENT(StepIntValidator)
};

// One instance per engine, made on first use and owned by the engine.
struct TextUtilsForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::TextUtils)
    QML_NAMED_ELEMENT(TextUtils)
    QML_SINGLETON
};

struct Utf8StringValidatorForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::Utf8StringValidator)
    QML_NAMED_ELEMENT(Utf8StringValidator)
};

struct ValidationHandlerForeign
{
    Q_GADGET
    QML_FOREIGN(Ui::ValidationHandler)
    QML_NAMED_ELEMENT(ValidationHandler)
};

} // namespace Nv::QmlUtils
