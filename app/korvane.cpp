// placeholder: the terminal host's launcher is written with the terminal host.
int main() { return 0; }
