#pragma once
// Registers the news page's classes with the scene loader: the news detail screen and the banner.
void registerNewsClasses();
