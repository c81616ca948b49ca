#pragma once

#include <QStringView>

#include <array>
#include <cstddef>
#include <tuple>

// Every picture file the screens draw, as a path under the data folder. Screens take the names
// from here, so that a renamed or missing file shows in one place and in its test.
namespace zemarill::images {

// The turtle canvas's icons, each list in the order a turtle's variant picks from.
inline constexpr std::array wolfIcons{
    QStringView(u"assets/images/lobo_icono.png"),         QStringView(u"assets/images/lobo_icono_cafe.png"),
    QStringView(u"assets/images/lobo_icono_celeste.png"), QStringView(u"assets/images/lobo_icono_gris.png"),
    QStringView(u"assets/images/lobo_icono_negro.png"),
};
inline constexpr std::array sheepIcons{
    QStringView(u"assets/images/obeja_icono.png"),         QStringView(u"assets/images/obeja_icono_blanca.png"),
    QStringView(u"assets/images/obeja_icono_cafe.png"),    QStringView(u"assets/images/obeja_icono_caqui.png"),
    QStringView(u"assets/images/obeja_icono_celeste.png"), QStringView(u"assets/images/obeja_icono_gris.png"),
    QStringView(u"assets/images/obeja_icono_rosa.png"),
};
inline constexpr std::array beeIcons{QStringView(u"assets/images/abeja_icono.png")};
inline constexpr std::array antIcons{QStringView(u"assets/images/hormiga_icono.png")};
inline constexpr std::array birdIcons{QStringView(u"assets/images/ave_icono.png")};
inline constexpr std::array treeIcons{QStringView(u"assets/images/arbol_icono_a.png")};
inline constexpr std::array vehicleIcons{
    QStringView(u"assets/images/camion_icono_a.png"),
    QStringView(u"assets/images/vehiculo_icono_a.png"),
};
inline constexpr std::array personIcons{
    QStringView(u"assets/images/humano_icono_hombre.png"),
    QStringView(u"assets/images/humano_icono_mujer.png"),
};
inline constexpr std::array computerIcons{
    QStringView(u"assets/images/pc_computadora_amarilla.png"), QStringView(u"assets/images/pc_computadora_azul.png"),
    QStringView(u"assets/images/pc_computadora_negra.png"),    QStringView(u"assets/images/pc_computadora_verde.png"),
};
inline constexpr std::array serverIcons{QStringView(u"assets/images/servidor_computadora.png")};
// Also the icon of every shape name the canvas does not know.
inline constexpr std::array turtleIcons{
    QStringView(u"assets/images/tortuga_icono.png"),       QStringView(u"assets/images/tortuga_icono_azul.png"),
    QStringView(u"assets/images/tortuga_icono_rosa.png"),  QStringView(u"assets/images/tortuga_icono_verde.png"),
    QStringView(u"assets/images/tortuga_icono_negra.png"), QStringView(u"assets/images/tortuga_icono_blanca.png"),
};
inline constexpr QStringView turtleStamp = u"assets/images/huella_icono_stamp.png";

// Chests of the world paths and of the shop.
inline constexpr QStringView worldChestClosed = u"assets/images/cofre_cerrado_niveles.png";
inline constexpr QStringView worldChestLocked = u"assets/images/cofre_cerrado_niveles_gris.png";
inline constexpr QStringView worldChestOpen = u"assets/images/cofre_abierto_niveles.png";
inline constexpr std::array masterChestVariants{QStringView(u"a"), QStringView(u"b"), QStringView(u"c")};
inline constexpr std::array masterChestsClosed{
    QStringView(u"assets/images/cofre_cerrado_maestro_a.png"),
    QStringView(u"assets/images/cofre_cerrado_maestro_b.png"),
    QStringView(u"assets/images/cofre_cerrado_maestro_c.png"),
};
inline constexpr std::array masterChestsOpen{
    QStringView(u"assets/images/cofre_abierto_maestro_a.png"),
    QStringView(u"assets/images/cofre_abierto_maestro_b.png"),
    QStringView(u"assets/images/cofre_abierto_maestro_c.png"),
};
inline constexpr QStringView bigGemChest = u"assets/images/cofre_abierto_gemas_grandes.png";
inline constexpr QStringView levelChest = u"assets/images/cofre_abierto_nivel.png";

// The picture of a master chest of variant "a", "b" or "c"; empty for any other text.
inline QStringView masterChestPicture(QStringView variant, bool opened)
{
    for (std::size_t i = 0; i < masterChestVariants.size(); ++i) {
        if (variant == masterChestVariants[i])
            return opened ? masterChestsOpen[i] : masterChestsClosed[i];
    }
    return {};
}

// Keys, gems and experience.
inline constexpr QStringView key = u"assets/images/llave_abrir_cofre.png";
inline constexpr QStringView masterKey = u"assets/images/llave_maestra_abrir_cofre.png";
inline constexpr QStringView basicGemA = u"assets/images/gema_basica_a.png";
inline constexpr QStringView basicGemB = u"assets/images/gema_basica_b.png";
inline constexpr QStringView basicGemC = u"assets/images/gema_basica_c.png";
inline constexpr QStringView rareGemA = u"assets/images/gema_rara_a.png";
inline constexpr QStringView rareGemB = u"assets/images/gema_rara_b.png";
inline constexpr QStringView experience = u"assets/images/puntos_xp.png";

// Books, guidance and the helper.
inline constexpr QStringView worldInfoBook = u"assets/images/libro_info_mundo.png";
inline constexpr QStringView loreBook = u"assets/images/libro_lore_cp1.png";
inline constexpr QStringView freeMode = u"assets/images/icono_modo_libre.png";
inline constexpr QStringView howToPlay = u"assets/images/icono_app_info.png";
inline constexpr QStringView helperVor = u"assets/images/ayudante_vor_01.png";
inline constexpr QStringView pointingHand = u"assets/images/mano_senalando.png";

// Menu entries and the title bars of their screens.
inline constexpr QStringView profileMenu = u"assets/images/perfil_menu.png";
inline constexpr QStringView rankingMenu = u"assets/images/ranking_menu.png";
inline constexpr QStringView communityMenu = u"assets/images/comunidad_menu.png";
inline constexpr QStringView shopMenu = u"assets/images/tienda_menu.png";
inline constexpr QStringView soundMenu = u"assets/images/sonido_menu.png";
inline constexpr QStringView musicMenu = u"assets/images/musica_menu.png";

// The splash's logo: not square, 2786 by 1331.
inline constexpr QStringView splashTitle = u"assets/images/splash_titulo_02.png";
inline constexpr int splashTitleWidth = 2786;
inline constexpr int splashTitleHeight = 1331;

// The application's icon: the window's picture, and the same in the Windows resource's format.
inline constexpr QStringView appIcon = u"assets/images/zemarill.png";
inline constexpr QStringView appIconWindows = u"assets/images/zemarill.ico";

namespace detail {

template <typename... Lists>
constexpr auto joined(const Lists &...lists)
{
    std::array<QStringView, (std::tuple_size_v<Lists> + ...)> all{};
    std::size_t next = 0;
    ((void)[&] {
        for (const QStringView name : lists)
            all[next++] = name;
    }(), ...);
    return all;
}

template <typename... Names>
constexpr std::array<QStringView, sizeof...(Names)> listOf(Names... names)
{
    return {names...};
}

} // namespace detail

// Every picture above but the application icon, for the generator and its checks.
inline constexpr auto allPictures = detail::joined(
    wolfIcons, sheepIcons, beeIcons, antIcons, birdIcons, treeIcons, vehicleIcons, personIcons, computerIcons,
    serverIcons, turtleIcons, masterChestsClosed, masterChestsOpen,
    detail::listOf(turtleStamp, worldChestClosed, worldChestLocked, worldChestOpen, bigGemChest, levelChest, key,
                   masterKey, basicGemA, basicGemB, basicGemC, rareGemA, rareGemB, experience, worldInfoBook,
                   loreBook, freeMode, howToPlay, helperVor, pointingHand, profileMenu, rankingMenu, communityMenu,
                   shopMenu, soundMenu, musicMenu, splashTitle));

} // namespace zemarill::images
