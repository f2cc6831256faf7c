#pragma once
// Enters the administration screens and cells for the storyboard "Main" and its nibs.
void registerAdminClasses();
