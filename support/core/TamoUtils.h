#pragma once

// Every pure support unit at once, for code that uses several of them. New code
// includes the unit it needs.

#include "TStringList.h"
#include "TamoAllocator.h"
#include "TamoAsciiCase.h"
#include "TamoCopyright.h"
#include "TamoDelimitedText.h"
#include "TamoExecutable.h"
#include "TamoFileName.h"
#include "TamoSplitText.h"
#include "TamoTrim.h"
#include "TamoUtf8.h"
#include "TamoVersionText.h"
