// The program that each layer's library is linked into, whole, with only the
// layers below it: the link fails on any symbol that the layer takes from a
// layer above. It never runs.
int main() {
    return 0;
}
