import QtQuick
import QtQuick.Shapes

// A ring that fills clockwise from 12 o'clock: a faint full track and an arc of `progress`
// (clamped to 0..1), both in `color`. Changes of the progress animate linearly.
Item {
    id: ring
    property real progress: 0
    property real lineWidth: Style.progressLineWidth
    property color color: Style.aAccent
    // The drawn fraction of the circle.
    readonly property real fraction: Math.max(0, Math.min(progress, 1))
    property real shownFraction: fraction
    Behavior on shownFraction { NumberAnimation { duration: 250; easing.type: Easing.Linear } }

    implicitWidth: Style.iconSizeS
    implicitHeight: Style.iconSizeS
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTrId("Env_Loading")

    Shape {
        id: shape
        readonly property real size: Math.min(ring.width, ring.height)
        readonly property real radius: Math.max(0, (size - ring.lineWidth) / 2)
        anchors.centerIn: parent
        width: size
        height: size

        ShapePath {
            objectName: "track"
            strokeColor: Qt.rgba(ring.color.r, ring.color.g, ring.color.b, 0.3)
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            PathAngleArc {
                centerX: shape.size / 2
                centerY: shape.size / 2
                radiusX: shape.radius
                radiusY: shape.radius
                startAngle: 0
                sweepAngle: 360
            }
        }

        ShapePath {
            objectName: "arc"
            // With nothing to draw, the round caps alone would still leave a dot.
            strokeColor: ring.shownFraction > 0 ? ring.color : "transparent"
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathAngleArc {
                centerX: shape.size / 2
                centerY: shape.size / 2
                radiusX: shape.radius
                radiusY: shape.radius
                startAngle: -90
                sweepAngle: 360 * ring.shownFraction
            }
        }
    }
}
