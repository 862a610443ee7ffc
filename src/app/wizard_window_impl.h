#pragma once
// The member functions of WizardWindow, instantiated once per method in
// that method's window file; each part of the window has its own file.
#include "app/wizard_first_page.h"
#include "app/wizard_grid_pages.h"
#include "app/wizard_last_pages.h"
#include "app/wizard_window_binding.h"
#include "app/wizard_window_frame.h"
