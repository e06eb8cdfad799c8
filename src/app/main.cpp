#include "app/Runner.h"

#include <iostream>

extern char** environ;

int main(int argc, char** argv) { return app::RunClient(argc, argv, environ, std::cout, std::cerr); }
