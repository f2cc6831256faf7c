#pragma once
// Enters every class of the app shell that the storyboard "Main" and the nibs name: the hub and
// its page views, the shared widgets and the login screen, the news page's classes. The app calls
// it once before launching; calling it again registers the same classes afresh.
void registerShellClasses();
