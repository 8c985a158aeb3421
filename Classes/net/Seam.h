#pragma once
// A typed slot through which a lower layer reaches the unit above it that implements `Interface`. The
// application delegate sets every slot at launch; an unset slot answers null, and the launch check
// (SeamCheck) names it.

template <class Interface> class Seam {
public:
    static Interface* get() { return s_impl; }
    static void set(Interface* impl) { s_impl = impl; }
    static bool isSet() { return s_impl != nullptr; }

private:
    static inline Interface* s_impl = nullptr;
};
