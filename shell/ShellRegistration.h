#pragma once
// Enters every class of the shell's screens that the storyboard "Main" names: the hub and its
// page views, the login screen, the news detail screen and the banner. The app calls it once
// before launching, after registerShellCoreClasses(); calling it again registers the same classes
// afresh.
void registerShellClasses();
