// No main here: nothing to check.
int soma(int a, int b) { return a + b; }
