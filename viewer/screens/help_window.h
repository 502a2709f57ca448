// F1: the help window.
#pragma once

void show_help();
