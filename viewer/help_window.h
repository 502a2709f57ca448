// F1: the help window.
#pragma once

int show_help();
