// Everything a game file needs to build and drive widgets.
#pragma once

#include "SBorder.h"
#include "SBox.h"
#include "SBoxPanel.h"
#include "SButton.h"
#include "SCompoundWidget.h"
#include "SEditableTextBox.h"
#include "SGridPanel.h"
#include "SImage.h"
#include "SOverlay.h"
#include "SProgressBar.h"
#include "SScaleBox.h"
#include "SScrollBox.h"
#include "STextBlock.h"
#include "SViewport.h"
#include "SlateApplication.h"
