#pragma once

// What a drawing context can select: a pen or a brush, created by the caller or a stock object.
class CGdiObject {
public:
    enum class Kind { Pen, Brush };

    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = default;
    CGdiObject& operator=(const CGdiObject&) = default;

    Kind GetKind() const { return m_kind; }
    // False until the object has been created.
    bool IsCreated() const { return m_created; }
    virtual bool DeleteObject() {
        bool was = m_created;
        m_created = false;
        return was;
    }

    // The stock object with that index (WHITE_BRUSH, NULL_BRUSH, BLACK_PEN, ...), or null.
    static CGdiObject* GetStockObject(int index);

protected:
    void MarkCreated() { m_created = true; }

private:
    Kind m_kind;
    bool m_created = false;
};
