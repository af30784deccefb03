// Fixture of the path check: a benchmark program.
int main() { return 0; }
