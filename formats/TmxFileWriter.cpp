/*
 * Writes a tree of elements as indented XML, recursing from the map element. Where the walk meets
 * the data of a tile layer, it takes the next grid from the output's list and writes cells from
 * it, whole or in chunks, so the grids must be listed in the order the walk reaches the layers.
 * Failures on the way do not stop the walk: they are gathered in one flag and joined with the
 * stream's state at the end.
 */
#include "TmxFileWriter.h"

#include <set>
#include <string>
#include <string_view>

#include "TiledTextWriter.h"

namespace {

// Serves one document only, as its place in the list of grids moves forward and is not reset.
class Writer {
public:
    Writer(const TiledOutput& output, std::ostream& out) : m_output(output), m_w(out) {}

    bool Document() {
        m_w.Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        Element(m_output.map, 0);
        // Flush stands first so that it runs even when a layer has already failed.
        return m_w.Flush() && m_ok;
    }

private:
    void Indent(int depth) { m_w.Text(std::string(static_cast<std::size_t>(depth), ' ')); }

    void Attributes(const TiledElement& element) {
        // A name is entered only after the other tests pass, so a skipped attribute does not claim
        // it: a null "x" followed by a string "x" still writes the second.
        std::set<std::string_view> written;
        for (const TiledAttribute& a : element.attributes) {
            // What XML cannot hold is named by the losses before writing: a JSON key given
            // twice is written once, as XML allows.
            if (a.kind == TiledValueKind::Null || a.kind == TiledValueKind::Json ||
                !TiledTextWriter::IsXmlName(a.name) || !written.insert(a.name).second)
                continue;
            m_w.Text(" ");
            m_w.Text(a.name);
            m_w.Text("=\"");
            // Flags are written as 1 or 0, so a true visible becomes visible="1", but the value of
            // a bool property keeps the word true or false.
            if (a.kind == TiledValueKind::Bool && !(element.Is("property") && a.name == "value")) {
                m_w.Text(a.value == "true" ? "1" : "0");
            } else {
                m_w.XmlEscaped(a.value);
            }
            m_w.Text("\"");
        }
    }

    void Element(const TiledElement& element, int depth) {
        // An element whose name XML cannot hold is left out with all its children. Comments are
        // let through first, since they have no name to test.
        if (!element.IsComment() && !TiledTextWriter::IsXmlName(element.name)) return;
        Indent(depth);
        if (element.IsComment()) {
            m_w.Text("<!--");
            m_w.Text(element.text);
            m_w.Text("-->\n");
            return;
        }
        m_w.Text("<");
        m_w.Text(element.name);
        Attributes(element);
        if (element.children.empty() && element.text.empty()) {
            m_w.Text("/>\n");
            return;
        }
        m_w.Text(">");
        // An element's text is held in one piece, so it goes out before the children. Text that
        // was read from CDATA comes out escaped, which means the same to an XML parser.
        m_w.XmlEscaped(element.text);
        if (!element.children.empty()) {
            m_w.Text("\n");
            // Only data directly inside a layer stands for cells; an element called data anywhere
            // else is written like the rest.
            const bool tileLayer = element.Is("layer");
            for (const TiledElement& child : element.children) {
                if (tileLayer && child.Is("data")) {
                    Data(child, depth + 1);
                } else {
                    Element(child, depth + 1);
                }
            }
            // Done only when there are children, so that an element with text alone gains no white
            // space in it.
            Indent(depth);
        }
        m_w.Text("</");
        m_w.Text(element.name);
        m_w.Text(">\n");
    }

    // The cells of a block inside its element: CSV rows at the start of lines, base64 on a line
    // of its own, or tile elements.
    void Cells(const TiledElement& data, const CellGrid& grid, const CellBlock& block, int depth) {
        const std::string_view encoding = data.Value("encoding");
        if (encoding == "csv") {
            m_w.Text("\n");
            TiledCellsWriter::Csv(m_w, grid, block, ",", ",\n");
            m_w.Text("\n");
        } else if (encoding == "base64") {
            m_w.Text("\n");
            Indent(depth + 1);
            // The call comes before m_ok in the condition, so the block is written even after an
            // earlier failure, and a success here cannot hide that failure.
            m_ok = TiledCellsWriter::Base64(m_w, grid, block, data.Value("compression"),
                                            m_output.compressionLevel) &&
                   m_ok;
            m_w.Text("\n");
            Indent(depth);
        } else {
            m_w.Text("\n");
            TiledCellsWriter::XmlTiles(m_w, grid, block, std::string(depth + 1, ' '));
            Indent(depth);
        }
    }

    void Data(const TiledElement& data, int depth) {
        // Each tile layer's data has its grid; a write that finds more of them fails.
        if (m_layer >= m_output.layers.size()) {
            m_ok = false;
            return;
        }
        // Moves on to the next layer's grid; each data element must pass here exactly once to keep
        // the two in step.
        const CellGrid& grid = *m_output.layers[m_layer++];
        Indent(depth);
        m_w.Text("<data");
        Attributes(data);
        m_w.Text(">");
        if (!m_output.infinite) {
            Cells(data, grid, {0, 0, grid.Columns(), grid.Rows()}, depth);
        } else {
            m_w.Text("\n");
            for (const CellBlock& chunk : m_output.ChunksOf(grid)) {
                Indent(depth + 1);
                m_w.Text("<chunk x=\"");
                // Chunks are measured from the grid's corner, and the origin turns that into map
                // coordinates: with originX 32, a chunk at left 16 is written as x="48".
                m_w.Text(std::to_string(m_output.originX + chunk.left));
                m_w.Text("\" y=\"");
                m_w.Text(std::to_string(m_output.originY + chunk.top));
                m_w.Text("\" width=\"");
                m_w.Number(chunk.width);
                m_w.Text("\" height=\"");
                m_w.Number(chunk.height);
                m_w.Text("\">");
                // One level deeper than the data, so that base64 text lies inside its chunk and
                // the closing tag lines up with the opening one.
                Cells(data, grid, chunk, depth + 1);
                m_w.Text("</chunk>\n");
            }
            Indent(depth);
        }
        m_w.Text("</data>\n");
    }

    const TiledOutput& m_output;
    TiledTextWriter m_w;
    std::size_t m_layer = 0;
    // Once false it stays false.
    bool m_ok = true;
};

}  // namespace

bool TmxFileWriter::Write(const TiledOutput& output, std::ostream& out) {
    Writer writer(output, out);
    return writer.Document();
}
