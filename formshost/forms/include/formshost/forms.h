// The forms model: forms, standard controls, message and input boxes, the
// front-end interface, user input and scripted runs.
#pragma once

#include "formshost/forms/application.h"
#include "formshost/forms/common_dialog.h"
#include "formshost/forms/controls.h"
#include "formshost/forms/file_drop.h"
#include "formshost/forms/form.h"
#include "formshost/forms/frontend.h"
#include "formshost/forms/graphics.h"
#include "formshost/forms/grid.h"
#include "formshost/forms/threed.h"
#include "formshost/forms/user_input.h"
#include "formshost/program_start.h"
#include "formshost/runtime_error.h"
