#pragma once
// A core header that reaches up into a screen: the layer check must refuse it.
#include "shell/core/TevTools.h"
#include "shell/ViewController.h"
