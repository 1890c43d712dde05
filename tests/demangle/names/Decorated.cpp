// Functions and data of many shapes. The build compiles this file for the MSVC and the Itanium
// C++ ABI, 64-bit and 32-bit, and the demangling tests read the decorated names out of the
// objects, so that they demangle names that real compilers wrote. Nothing here is linked or run.
// No header is included: the MSVC targets have no standard library here.

using Bytes = decltype(sizeof(0));

namespace orvane_names {

struct Point {
    int x;
    int y;
};

enum class Colour { Red, Green };
enum Plain { One, Two };
union Either {
    int i;
    float f;
};

class Widget {
public:
    Widget();
    Widget(const Widget& other);
    Widget(Widget&& other) noexcept;
    virtual ~Widget();

    int Size(int count, double scale) const;
    static Widget* Make(const char* name, unsigned long long id);
    virtual void Paint(Point* where, Colour colour) volatile;
    Widget& operator=(Widget&& other) noexcept;
    bool operator==(const Widget& other) const;
    int operator()(int value);
    int operator[](Bytes index) const;
    explicit operator bool() const;
    void* operator new(Bytes bytes);
    void operator delete(void* memory) noexcept;

    static int Instances;

protected:
    void Protect(signed char, unsigned char, short, unsigned short, long, unsigned long);

private:
    void Hide(float, long double, bool, wchar_t, char16_t, char32_t);
    int value = 0;
};

Widget::Widget() {}
Widget::Widget(const Widget& other) : value(other.value) {}
Widget::Widget(Widget&& other) noexcept : value(other.value) {}
Widget::~Widget() {}
int Widget::Size(int count, double scale) const {
    return count + static_cast<int>(scale) + value;
}
Widget* Widget::Make(const char*, unsigned long long) {
    return nullptr;
}
void Widget::Paint(Point*, Colour) volatile {}
Widget& Widget::operator=(Widget&& other) noexcept {
    value = other.value;
    return *this;
}
bool Widget::operator==(const Widget& other) const {
    return value == other.value;
}
int Widget::operator()(int v) {
    return v + value;
}
int Widget::operator[](Bytes index) const {
    return static_cast<int>(index);
}
Widget::operator bool() const {
    return value != 0;
}
void* Widget::operator new(Bytes) {
    static char memory[sizeof(Widget)];
    return memory;
}
void Widget::operator delete(void*) noexcept {}
int Widget::Instances = 0;
void Widget::Protect(signed char, unsigned char, short, unsigned short, long, unsigned long) {}
void Widget::Hide(float, long double, bool, wchar_t, char16_t, char32_t) {}

struct Outer {
    struct Inner {
        void Go(Either either, Plain plain);
    };
};
void Outer::Inner::Go(Either, Plain) {}

template <typename T, int N> struct Array {
    T items[N];
    T& At(int index);
};
template <typename T, int N> T& Array<T, N>::At(int index) {
    return items[index];
}
template struct Array<Point, 3>;
template struct Array<Array<Array<Widget*, 2>, 3>, 4>;

template <typename T> T Twice(T value) {
    return value;
}
template int Twice<int>(int);
template const Point* Twice<const Point*>(const Point*);

template <typename... Ts> int Variadic(Ts...) {
    return sizeof...(Ts);
}
template int Variadic<int, Point, const char*>(int, Point, const char*);
template int Variadic<>();

// Many parameters of one type: MSVC refers back to the first with a digit, the Itanium ABI with
// a substitution.
void Repeated(const Widget&, const Widget&, const Widget&, const Widget&, const Widget&,
              const Widget&, const Widget&, const Widget&, const Widget&, const Widget&,
              const Widget&, const Widget&) {}

void Callbacks(int (*print)(const char*, ...), void (Widget::*method)(int), int Point::*member,
               Widget& (*make)(Widget&&)) {
    (void)print;
    (void)method;
    (void)member;
    (void)make;
}

int Matrix(int (&cells)[4][4], Colour (*row)[4], const volatile Point* const* points) {
    (void)points;
    return cells[0][0] + static_cast<int>(row[0][0]);
}

Point operator+(const Point& a, const Point& b) {
    return Point{a.x + b.x, a.y + b.y};
}
// MSVC's code for += is 'Y', as is the start of every function outside a class ("YA").
Point& operator+=(Point& a, const Point& b) {
    a.x += b.x;
    a.y += b.y;
    return a;
}
int Sum(int a, int b, int c) {
    return a + b + c;
}

int Counter = 0;
extern const double Ratio = 1.5;
Point Origins[2] = {};

inline int CountCalls() {
    static int calls = 0;
    return ++calls;
}
int UsesLocalStatic() {
    return CountCalls();
}

inline namespace version2 {
int Versioned(long long) {
    return 2;
}
} // namespace version2

namespace {
int Hidden(int value) {
    return value;
}
} // namespace
int CallsHidden() {
    return Hidden(1);
}

void TakesNull(decltype(nullptr)) {}

// MSVC writes it "?_Run@...", which is no RTTI name ("??_R0" to "??_R4").
int _Run(int value) {
    return value;
}

inline int WithLambda(int value) {
    auto twice = [](int x) { return 2 * x; };
    return twice(value);
}
int UsesLambda() {
    return WithLambda(1);
}

// An identifier beyond ASCII: both ABIs keep its UTF-8 bytes in the name.
int Café(int value) {
    return value;
}

} // namespace orvane_names

extern "C" int PlainC(int value) {
    return value;
}
