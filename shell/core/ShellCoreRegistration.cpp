/*
 * Registers the core classes that scenes name, which is only JXView.
 */
#include "shell/core/ShellCoreRegistration.h"

#include "shell/core/JXView.h"

void registerShellCoreClasses() { JXView::registerClass(); }
