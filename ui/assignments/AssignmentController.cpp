#include "ui/assignments/AssignmentController.h"

namespace Ui::Assignments {

AssignmentController::AssignmentController()
    : QObject(nullptr)
{
}

AssignmentController::~AssignmentController() = default;

} // namespace Ui::Assignments
