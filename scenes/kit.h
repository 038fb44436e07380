// The shared screen kit: every scene builder makes its interface from these.
#pragma once

#include "scenes/kit/actions.h"
#include "scenes/kit/dialog.h"
#include "scenes/kit/icons.h"
#include "scenes/kit/list.h"
#include "scenes/kit/place.h"
#include "scenes/kit/screen.h"
#include "scenes/kit/theme.h"
#include "scenes/kit/widgets.h"
